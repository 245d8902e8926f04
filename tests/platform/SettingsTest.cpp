/*
 * Covers the two kinds of settings: StoredSettings, which the program changes and keeps in a JSON
 * file, and InstallationSettings, which merges defaults, a YAML file and command-line assignments.
 * The fixture gives each test its own folder and log capture.
 */
#include <gmock/gmock.h>

#include "platform/InstallationSettings.h"
#include "platform/StoredSettings.h"
#include "platform/TempFolder.h"
#include "support/FailingDisk.h"
#include "support/LogCapture.h"

namespace hoplark {
namespace {

using namespace testing;

class SettingsTest : public Test {
protected:
    LogCapture log;
    TempFolder folder;
    // Must stay below `folder`, since members are initialised in order of declaration and this
    // path is built from it.
    const std::filesystem::path file = folder / "stored.json";
};

TEST_F(SettingsTest, StoredValuesSurviveARestartAndKeepTheirKind) {
    {
        // The scope ends without a call to Save, so the values have to reach the disk by the time
        // the object is destroyed.
        StoredSettings settings(file);
        settings.SetInt("Difficulty", -3);
        settings.SetFloat("FxVolume", 0.3f);
        settings.SetString("Code", "12");
        settings.SetInt("Gone", 1);
        settings.Remove("Gone");
    }
    const StoredSettings settings(file);
    EXPECT_EQ(settings.GetInt("Difficulty"), -3);
    EXPECT_EQ(settings.GetFloat("FxVolume"), 0.3f);
    EXPECT_EQ(settings.GetString("Code"), "12");
    // "12" was stored as a string, so it is not converted and the default 5 comes back.
    EXPECT_EQ(settings.GetInt("Code", 5), 5);
    EXPECT_FALSE(settings.Has("Gone"));
}

TEST_F(SettingsTest, AFailedSaveIsMadeUpForAndAnIdleOneLeavesTheDiskAlone) {
    StoredSettings settings(file);
    settings.SetInt("A", 1);
    {
        const FailingDisk disk(1);
        EXPECT_FALSE(settings.Save());
    }
    EXPECT_TRUE(settings.Save());
    EXPECT_EQ(StoredSettings(file).GetInt("A"), 1);

    // Setting the same value again leaves nothing to write, so Save succeeds although a write
    // would fail.
    const FailingDisk disk(1);
    settings.SetInt("A", 1);
    EXPECT_TRUE(settings.Save());
}

TEST_F(SettingsTest, ADamagedFileIsSetAside) {
    Files::Replace(file, R"({"A": {"int")");
    EXPECT_FALSE(StoredSettings(file).Has("A"));
    EXPECT_THAT(log.Text(), HasSubstr("unreadable"));
    // The damaged file is the sole entry left: it was renamed, and no new stored.json was written.
    EXPECT_THAT(Files::List(folder.Path()), ElementsAre("stored.json.damaged"));
}

TEST_F(SettingsTest, TheCommandLineBeatsTheInstallationsFileWhichBeatsTheDefaults) {
    const auto defaults = folder / "defaults.yaml";
    Files::Replace(defaults, "a: 1\nb: 1\nc: 1\nempty:\n");
    Files::Replace(folder / "settings.yaml", "b: true\nc: 2\n");
    // The assignment is split at its first equals sign, so c becomes "x=y" and overrides both the
    // 2 and the 1.
    const InstallationSettings settings(folder.Path(), {"c=x=y"}, defaults);
    EXPECT_EQ(settings.Integer("a"), 1);
    EXPECT_TRUE(settings.Flag("b"));
    EXPECT_EQ(settings.Text("c"), "x=y");
    EXPECT_EQ(settings.Text("empty"), "");
    EXPECT_THROW(settings.Integer("c"), std::runtime_error);

    // Rewrites settings.yaml, builds the settings and checks the message. It must name the culprit
    // without repeating the value, which is why the values here say "secret".
    const auto error = [&](const std::string& yaml, std::vector<std::string> assignments, const std::string& message) {
        Files::Replace(folder / "settings.yaml", yaml);
        EXPECT_THAT([&] { InstallationSettings(folder.Path(), assignments, defaults); },
                    ThrowsMessage<std::runtime_error>(AllOf(HasSubstr(message), Not(HasSubstr("secret")))));
    };
    error("", {"d=secret"}, "unknown setting 'd'");
    error("", {"secret"}, "NAME=VALUE");
    error("d: secret", {}, "unknown setting 'd' in ");
    error("a: 1\nb: [secret]", {}, "settings.yaml:2");
}

}  // namespace
}  // namespace hoplark
