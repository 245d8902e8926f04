#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/logging/DebugBehaviour.h"
#include "engine/content/Content.h"
#include "engine/scene/Bindings.h"

namespace hoplark {

class InputField;
struct TextAsset;
class UIManager;

/// The check of a name that the player has typed: accents become plain letters, and a name that hides a word of the
/// forbidden list, even split by spaces or apostrophes, is refused with a warning. An accepted name becomes the
/// player's name in every dialogue.
class SwearCheck : public DebugBehaviour {
public:
    Asset<TextAsset> wordText;  ///< the forbidden fragments, one a line, in lower case
    Ref<InputField> textField;
    Ref<UIManager> manager;
    Ref<Node> warning;  ///< shown on a refusal
    Bindings<> correct, failed;

    /// The letters that are folded, and in the same place what each becomes.
    static constexpr std::string_view strA =
        "ÀÁÂÃÄÅÆÇÈÉÊËÌÍÎÏÐÑÒÓÔÕÖØÙÚÛÜÝßàáâãäåæçèéêëìíîïñòóôõöøùúûüýÿĀāĂăĄąĆćĈĉĊċČčĎďĐđĒēĔĕĖėĘęĚěĜĝĞğĠġĢģĤĥĦħĨĩĪīĬĭĮįİıĲ"
        "ĳĴĵĶķĹĺĻļĽľĿŀŁłŃńŅņŇňŉŌōŎŏŐőŒœŔŕŖŗŘřŚśŜŝŞşŠšŢţŤťŦŧŨũŪūŬŭŮůŰűŲųŴŵŶŷŸŹźŻżŽžſƒƠơƯưǍǎǏǐǑǒǓǔǕǖǗǘǙǚǛǜǺǻǼǽǾǿ";
    static constexpr std::string_view strB =
        "AAAAAAACEEEEIIIIDNOOOOOOUUUUYsaaaaaaaceeeeiiiinoooooouuuuyyAaAaAaCcCcCcCcDdDdEeEeEeEeEeGgGgGgGgHhHhIiIiIiIiIiI"
        "iJjKkLlLlLlLlllNnNnNnnOoOoOoOoRrRrRrSsSsSsSsTtTtTtUuUuUuUuUuUuWwYyYZzZzZzsfOoUuAaIiOoUuUuUuUuUuAaAaOo";

    static void Describe(Schema<SwearCheck>& type);

    /// Accepts or refuses the name in the field.
    void Check();

    /// Each letter of `strA` replaced by its plain letter.
    static std::string Fold(std::string_view text);
    /// The word list's lines, trimmed; empty ones are left out, for an empty entry would refuse every name.
    static std::vector<std::string> ReadWords(std::string_view text);
    static bool IsForbidden(std::string_view name, const std::vector<std::string>& words);

    void OnEnable() override;

private:
    std::vector<std::string> wordList;
    bool listRead_ = false;
};

}  // namespace hoplark
