/*
 * Works out a formula while reading it, without building a tree. Whole calls Sum, which calls
 * Product, which calls Term, so the deeper methods bind tighter; brackets lead from Term back to
 * Sum. All of them consume the shared `rest` from the front through Take and Word. Mistakes leave
 * by an exception, so a returned number is always finite.
 */
#include "engine/content/Formula.h"

#include <fmt/format.h>

#include <cctype>
#include <cmath>
#include <numbers>

#include "engine/math/Random.h"
#include "platform/Strings.h"

namespace hoplark {
namespace {

struct FormulaParser {
    std::string_view formula;
    const std::function<double(std::string_view)>& variable;
    const Value& where;
    // This must stay below `formula`, from which it is initialized.
    std::string_view rest = formula;

    double Whole() {
        const double result = Sum();
        // Text left over, as in "2 3", is a mistake. Division by zero or the root of a negative
        // number raises nothing on its way and is caught here as infinity or not a number, unless
        // a later step made it finite again.
        if (!Strings::Trim(rest).empty() || !std::isfinite(result)) Fail();
        return result;
    }

    double Sum() {
        // The loop groups from the left: 10 - 4 - 3 is 3, not 9.
        for (double sum = Product();;) {
            if (Take('+')) {
                sum += Product();
            } else if (Take('-')) {
                sum -= Product();
            } else {
                return sum;
            }
        }
    }

    double Product() {
        for (double product = Term();;) {
            if (Take('*')) {
                product *= Term();
            } else if (Take('/')) {
                product /= Term();
            } else if (Take('%')) {
                // The remainder takes the sign of the left side, so -7 % 3 is -1.
                product = std::fmod(product, Term());
            } else {
                return product;
            }
        }
    }

    double Term() {
        if (Take('-')) return -Term();
        if (Take('(')) return Bracketed();
        const std::string_view word = Word();
        if (const auto number = Strings::Parse<double>(word)) return *number;
        // Only the bracket after a word tells a function from a variable, so the two may share a
        // name.
        return Take('(') ? Call(word, Bracketed()) : variable(word);
    }

    double Bracketed() {
        const double sum = Sum();
        if (!Take(')')) Fail();
        return sum;
    }

    double Call(std::string_view function, double argument) const {
        constexpr double kRadiansPerDegree = std::numbers::pi / 180;
        if (function == "sin") return std::sin(argument * kRadiansPerDegree);
        if (function == "cos") return std::cos(argument * kRadiansPerDegree);
        if (function == "sqrt") return std::sqrt(argument);
        if (function == "abs") return std::abs(argument);
        if (function == "floor") return std::floor(argument);
        // The argument, rounded to thousandths, seeds a new stream, so equal arguments give equal
        // results, and so do 0 and 0.0004.
        if (function == "noise") return RandomStream(static_cast<uint64_t>(std::llround(argument * 1000))).Fraction();
        where.Fail(fmt::format("unknown function '{}'", function));
    }

    std::string_view Word() {
        const auto inWord = [](unsigned char c) { return std::isalnum(c) || c == '.' || c == '_'; };
        size_t length = 0;
        while (length < rest.size() && inWord(rest[length])) ++length;
        // No word here means that an operand is missing, as after the last sign in "2 *".
        if (length == 0) Fail();
        const std::string_view word = rest.substr(0, length);
        rest.remove_prefix(length);
        return word;
    }

    bool Take(char wanted) {
        // Spaces are trimmed even when the character is not found. Word relies on this, as it
        // skips none itself.
        rest = Strings::Trim(rest);
        if (!rest.starts_with(wanted)) return false;
        rest.remove_prefix(1);
        return true;
    }

    [[noreturn]] void Fail() const { where.Fail(fmt::format("cannot work out '{}'", formula)); }
};

}  // namespace

double EvaluateFormula(std::string_view formula, const std::function<double(std::string_view)>& variable,
                       const Value& where) {
    return FormulaParser{formula, variable, where}.Whole();
}

}  // namespace hoplark
