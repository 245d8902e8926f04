/*
 * Loads the game's content folder by folder, so that a broken file is reported under its own name.
 * LoadEach lists a folder and turns an exception into a failure for that file, LoadAssets applies
 * it to one asset type, and scenes are also run until they settle.
 */
#include "app/ComponentTypes.h"
#include "engine/animation/AnimatorController.h"
#include "engine/audio/SoundClip.h"
#include "engine/dialogue/DialogueBook.h"
#include "engine/mesh/Mesh.h"
#include "engine/render/Texture.h"
#include "support/WorldTest.h"

namespace hoplark {
namespace {

struct AllContent : WorldTest {
    // Templates and scenes name component types, so these have to be registered before the first
    // load.
    AllContent() { RegisterGameTypes(TypeRegistry::Current()); }

    void LoadEach(const std::string& folder, std::string_view ending,
                  const std::function<void(const std::string&)>& load) {
        const std::vector<std::string> names = content.List(folder, ending);
        // An empty list would otherwise pass with nothing checked.
        EXPECT_FALSE(names.empty()) << folder;
        for (const std::string& name : names) {
            try {
                load(name);
            } catch (const std::exception& error) {
                // Records the failure without stopping, so one run names all the broken files.
                ADD_FAILURE() << folder << "/" << name << ": " << error.what();
            }
        }
    }

    template <class T>
    void LoadAssets(const std::string& folder, std::string_view ending) {
        LoadEach(folder, ending, [&](const std::string& name) { content.Get<T>(name); });
    }
};

TEST_F(AllContent, Loads) {
    LoadAssets<Texture>("pictures", ".svg");
    LoadAssets<SoundClip>("sounds", ".ogg");
    LoadAssets<Mesh>("models", ".yaml");
    LoadAssets<AnimatorController>("animations", ".yaml");
    EXPECT_NO_THROW(DialogueBook::Load(content));
    LoadEach("templates", ".yaml", [](const std::string& name) { Scenes::Template(name); });
    LoadEach("scenes", ".yaml", [&](const std::string& name) {
        Scenes::Load(name);
        world.Settle();
        // Fails for a scene that has given way to another while settling.
        EXPECT_EQ(Scenes::Active().Name(), name);
    });
}

}  // namespace
}  // namespace hoplark
