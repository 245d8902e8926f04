#include <fstream>
#include <random>
#include <set>

#include "platform/Files.h"
#include "play/LobbyVisit.h"

namespace hoplark {
namespace {

namespace fs = std::filesystem;

enum class Damage { CutShort, Noise };

/// The files that a first run into the lobby leaves in the data folder, each damaged in turn. The game must still
/// start and check in at the desk, and say in its log what it found. The backend that the game starts for itself
/// keeps its own store in the folder "backend", which is the server's rather than the game's, and is left alone.
///
/// A run into the lobby takes a few seconds, so the files are dealt out over a few tests.
class DamagedFiles : public LobbyVisit, public testing::WithParamInterface<std::tuple<Damage, int>> {
public:
    static constexpr int kShares = 6;

protected:
    /// Relative to the data folder, in order.
    std::vector<fs::path> FilesOfAFirstRun() {
        Open();
        driver.reset();
        std::vector<fs::path> files;
        for (const auto& entry : fs::recursive_directory_iterator(dataFolder.Path())) {
            const fs::path relative = entry.path().lexically_relative(dataFolder.Path());
            if (entry.is_regular_file() && *relative.begin() != "backend") files.push_back(relative);
        }
        std::ranges::sort(files);
        return files;
    }

    /// The warnings and errors of a start that checks in at the desk.
    std::set<std::string> Warnings() {
        log.Clear();
        EXPECT_NO_THROW(Open());
        driver.reset();
        std::set<std::string> warnings;
        for (const std::string& line : Strings::Split(log.Text(), '\n')) {
            if (line.starts_with("warning: ") || line.starts_with("error: ")) warnings.insert(line);
        }
        return warnings;
    }

    static std::string Read(const fs::path& file) {
        std::ifstream in(file, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }

    /// Half of it, or noise of at least a few dozen bytes, which may well begin like the real thing would.
    static std::string Damaged(const std::string& bytes, Damage damage, uint32_t seed) {
        if (damage == Damage::CutShort) return bytes.substr(0, bytes.size() / 2);
        std::mt19937 random(seed);
        std::string noise(std::max<size_t>(bytes.size(), 64), '\0');
        for (char& c : noise) c = static_cast<char>(random());
        return noise;
    }

    static void Restore(const fs::path& from, const fs::path& to) {
        fs::remove_all(to);
        fs::copy(from, to, fs::copy_options::recursive);
    }
};

TEST_P(DamagedFiles, TheGameStillChecksInAndSaysWhatItFound) {
    const auto [damage, share] = GetParam();
    const std::vector<fs::path> files = FilesOfAFirstRun();
    // A first run that wrote nothing of the player's would pass whatever the game did with damaged files.
    ASSERT_TRUE(std::ranges::any_of(files, [](const fs::path& file) { return file.string().starts_with("Device."); }));
    const TempFolder pristine;
    Restore(dataFolder.Path(), pristine / "data");

    // What a start on sound files says anyway, which tells nothing of a damaged one.
    const std::set<std::string> usual = Warnings();

    for (size_t i = share; i < files.size(); i += kShares) {
        const fs::path& file = files[i];
        SCOPED_TRACE(file.string());
        Restore(pristine / "data", dataFolder.Path());
        const std::string bytes = Read(dataFolder / file);
        Files::Replace(dataFolder / file, Damaged(bytes, damage, static_cast<uint32_t>(i)));
        const std::set<std::string> warnings = Warnings();
        const bool told = std::ranges::any_of(warnings, [&](const std::string& line) { return !usual.contains(line); });
        // A file that the game writes afresh before it reads it, such as a copy of its own data, needs no line.
        const bool mended = Read(dataFolder / file) == bytes;
        EXPECT_TRUE(told || mended || bytes.empty()) << "nothing in the log tells of the damage; it says:\n"
                                                     << fmt::format("{}", fmt::join(warnings, "\n"));
    }
}

INSTANTIATE_TEST_SUITE_P(All, DamagedFiles,
                         testing::Combine(testing::Values(Damage::CutShort, Damage::Noise),
                                          testing::Range(0, DamagedFiles::kShares)),
                         [](const auto& info) {
                             return fmt::format("{}{}", std::get<0>(info.param) == Damage::CutShort ? "Cut" : "Noise",
                                                std::get<1>(info.param));
                         });

}  // namespace
}  // namespace hoplark
