#pragma once

#include <functional>
#include <string_view>

#include "engine/content/Value.h"

namespace hoplark {

/// Works out a sum such as "width / 2 + sin(i * 30)". It knows + - * / %, brackets, and the functions sin and cos (of
/// degrees), sqrt, abs, floor and noise (a repeatable scatter in [0, 1)). Mistakes are reported at `where`.
double EvaluateFormula(std::string_view formula, const std::function<double(std::string_view)>& variable,
                       const Value& where);

}  // namespace hoplark
