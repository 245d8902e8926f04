/*
 * Turns a data set on disk into tracker models and back. Reading parses the XML, then loads the
 * pictures file into a map by name and joins the two: the XML decides which targets come out, in
 * what order and how wide they are printed, and the map supplies the pixels. The picture parser
 * throws, and Read turns that into its failure text, whereas Write lets exceptions out to the
 * caller. Writing builds both files in memory and touches the disk only after every target has
 * passed its check.
 */
#include <fmt/format.h>
#include <pugixml.hpp>

#include <filesystem>
#include <map>
#include <sstream>
#include <stdexcept>

#include "platform/Files.h"
#include "platform/vision/ImageTargetTracker.h"

// The ".dat" file: the eight bytes "HLTARGET", then the number of pictures, then for each its name's length in bytes,
// the name, its width and its height in pixels and its grey pixels, the top row first. Numbers are four bytes, the
// least significant first.
namespace hoplark {
namespace {

constexpr std::string_view kMagic = "HLTARGET";
/// Larger pictures would only slow the learning down; a broken length must not make us allocate gigabytes.
constexpr uint32_t kMaxSide = 8192;
constexpr uint32_t kMaxNameLength = 256;

// Walks over the bytes without copying them, so the text behind the view must outlive the reader
// and the views it hands out. A failed Take leaves the position where it was.
class Reader {
public:
    explicit Reader(std::string_view bytes) : bytes_(bytes) {}

    bool Take(size_t count, std::string_view& taken) {
        // The position never passes the size, so this subtraction cannot wrap, while adding a huge
        // count to the position could. With 10 bytes and the position at 8, asking for 4 fails
        // because 2 < 4.
        if (bytes_.size() - at_ < count) return false;
        taken = bytes_.substr(at_, count);
        at_ += count;
        return true;
    }
    bool Number(uint32_t& value) {
        std::string_view taken;
        if (!Take(4, taken)) return false;
        value = 0;
        // Begins with the last byte, the most significant: 02 01 00 00 gives 1 * 256 + 2 = 258.
        // Without the cast a byte above 127 could be negative as a char and would set all the
        // higher bits.
        for (int i = 3; i >= 0; --i) value = value << 8 | static_cast<uint8_t>(taken[i]);
        return true;
    }
    bool AtEnd() const { return at_ == bytes_.size(); }

private:
    std::string_view bytes_;
    size_t at_ = 0;
};

// The counterpart of Number: 258 goes out as 02 01 00 00, whatever the byte order of the machine.
void PutNumber(std::string& out, uint32_t value) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>(value >> (8 * i) & 0xff));
}

std::filesystem::path PicturesBeside(const std::string& xmlPath) {
    return std::filesystem::path(xmlPath).replace_extension(".dat");
}

/// The pictures by name; throws with the reason when the bytes are not a whole pictures file.
std::map<std::string, ImageTargetModel> ReadPictures(std::string_view bytes) {
    Reader reader(bytes);
    std::string_view magic;
    uint32_t count = 0;
    // The tests run from left to right, so the count is read only once the first eight bytes have
    // matched.
    if (!reader.Take(kMagic.size(), magic) || magic != kMagic || !reader.Number(count)) {
        throw std::runtime_error("it is no target pictures file");
    }
    std::map<std::string, ImageTargetModel> pictures;
    for (uint32_t i = 0; i < count; ++i) {
        ImageTargetModel model;
        uint32_t nameLength = 0, width = 0, height = 0;
        std::string_view name, grey;
        // The order of the tests follows the layout, and each length is checked before it is used.
        // Two sides of at most 8192 make at most 67108864 pixels, so the product fits and Take can
        // compare it with what is left.
        if (!reader.Number(nameLength) || nameLength > kMaxNameLength || !reader.Take(nameLength, name) ||
            !reader.Number(width) || !reader.Number(height) || width == 0 || height == 0 || width > kMaxSide ||
            height > kMaxSide || !reader.Take(size_t(width) * height, grey)) {
            throw std::runtime_error("picture " + std::to_string(i + 1) + " is cut short or broken");
        }
        model.Name = name;
        model.Width = static_cast<int>(width);
        model.Height = static_cast<int>(height);
        model.Grey.assign(grey.begin(), grey.end());
        // A later picture of the same name replaces the earlier one. The move happens only in the
        // assignment, so the name is still there to serve as the key.
        pictures[model.Name] = std::move(model);
    }
    // Left-over bytes mean that the count and the contents disagree, so the whole file is refused.
    if (!reader.AtEnd()) throw std::runtime_error("it goes on after its last picture");
    return pictures;
}

}  // namespace

std::vector<ImageTargetModel> TargetDataSetFile::Read(const std::string& xmlPath, std::string& failure) {
    failure.clear();
    pugi::xml_document document;
    const pugi::xml_parse_result parsed = document.load_file(xmlPath.c_str());
    if (!parsed) {
        failure = "cannot read the data set " + xmlPath + ": " + parsed.description();
        return {};
    }
    const pugi::xml_node set = document.child("TargetDataSet");
    if (!set) {
        failure = "the data set " + xmlPath + " has no TargetDataSet";
        return {};
    }

    const std::filesystem::path datPath = PicturesBeside(xmlPath);
    std::map<std::string, ImageTargetModel> pictures;
    try {
        const std::optional<std::string> bytes = Files::ReadIfPresent(datPath);
        // Thrown so that a missing file gets the same message and exit as a broken one.
        if (!bytes) throw std::runtime_error("it is missing");
        pictures = ReadPictures(*bytes);
    } catch (const std::exception& error) {
        failure = "cannot read the target pictures " + datPath.string() + ": " + error.what();
        return {};
    }

    std::vector<ImageTargetModel> targets;
    for (const pugi::xml_node target : set.children("ImageTarget")) {
        const std::string name = target.attribute("name").as_string();
        const float width = target.attribute("width").as_float();
        const auto picture = pictures.find(name);
        // An absent width attribute reads as 0 and is refused here. Written as a negation, the
        // test refuses a NaN too, which "width <= 0" would let through.
        if (picture == pictures.end() || !(width > 0)) {
            failure = "the data set " + xmlPath + " names the target '" + name + "'" +
                      (picture == pictures.end() ? ", which has no picture" : " without a printed width");
            return {};
        }
        picture->second.WidthMetres = width;
        targets.push_back(std::move(picture->second));
        // Each picture serves one target: a second entry of the same name finds nothing here and
        // fails the whole set. Pictures that no entry names are dropped without a failure.
        pictures.erase(picture);
    }
    // With this, an empty result never comes back without a reason.
    if (targets.empty()) failure = "the data set " + xmlPath + " names no target";
    return targets;
}

void TargetDataSetFile::Write(const std::string& xmlPath, const std::vector<ImageTargetModel>& targets) {
    pugi::xml_document document;
    pugi::xml_node set = document.append_child("TargetDataSet");
    set.append_attribute("name") = std::filesystem::path(xmlPath).stem().c_str();
    std::string pictures(kMagic);
    PutNumber(pictures, static_cast<uint32_t>(targets.size()));
    for (const ImageTargetModel& target : targets) {
        // A picture of 4 by 3 must hold exactly 12 bytes, because Read works out the length from
        // the sides alone.
        if (target.Grey.size() != size_t(target.Width) * target.Height || target.Width <= 0 || target.Height <= 0) {
            throw std::invalid_argument("the target '" + target.Name + "' has no whole picture");
        }
        pugi::xml_node node = set.append_child("ImageTarget");
        node.append_attribute("name") = target.Name.c_str();
        node.append_attribute("width") = fmt::format("{:g}", target.WidthMetres).c_str();
        PutNumber(pictures, static_cast<uint32_t>(target.Name.size()));
        pictures += target.Name;
        PutNumber(pictures, static_cast<uint32_t>(target.Width));
        PutNumber(pictures, static_cast<uint32_t>(target.Height));
        pictures.append(target.Grey.begin(), target.Grey.end());
    }
    std::ostringstream xml;
    document.save(xml, "  ");
    // The pictures go first: if replacing them throws, the XML file stays as it was.
    Files::Replace(PicturesBeside(xmlPath), pictures);
    Files::Replace(xmlPath, xml.str());
}

}  // namespace hoplark
