/*
 * Loads scenes one after another and checks which node a singleton's Instance() leads to, covering
 * survival between loads, creation on demand and the fate of duplicates. Each sample type passes
 * itself to its base as the template argument, so instances and static switches are separate for
 * each type. The samples differ in the one policy they override, and the tests compare them side
 * by side.
 */
#include "core/CoreTest.h"
#include "core/audio/MuteMusic.h"
#include "core/files/LoadStoreUtilities.h"
#include "core/singletons/SceneSingleton.h"
#include "core/singletons/ScreenManager.h"
#include "core/singletons/SingletonBehaviour.h"

namespace hoplark {
namespace {

using testing::HasSubstr;

// Records whether Instance() already leads to this object during its own OnCreate, which code
// called from there may rely on.
struct Bank : SceneSingleton<Bank> {
    bool foundItself = false;
    void OnCreate() override { foundItself = Instance().Is(this); }
};

// Refuses to persist, so neither a SingletonPersistor nor creation on demand carries it into the
// next scene.
struct Guest : SceneSingleton<Guest> {
    bool PersistBetweenScenes() const override { return false; }
};

struct Mayor : SingletonBehaviour<Mayor> {
    // Being static, the count spans all instances and outlives them, so a test has to reset it
    // first.
    static inline int starts = 0;
    void OnStart() override { ++starts; }
};

struct Deputy : SingletonBehaviour<Deputy> {
    bool DisposeDuplicates() const override { return false; }
};

struct Singletons : CoreTest {
    Singletons() { Register<Bank, Guest, Mayor, Deputy>(); }
};

TEST_F(Singletons, ASceneSingletonIsFoundAgainAndSurvivesOnlyWithAPersistor) {
    EXPECT_FALSE(Bank::Instance());
    Load("[{name: First, Bank: }]");
    EXPECT_EQ(Bank::Instance()->Owner().Name(), "First");

    // Both nodes carry a persistor, so the empty load that follows separates them by their own
    // policy alone: Bank stays and Guest goes.
    Load("[{name: Second, Bank: , SingletonPersistor: }, {name: G, Guest: , SingletonPersistor: }]");
    RunFrames();
    Load("[]");
    EXPECT_EQ(Bank::Instance()->Owner().Name(), "Second");
    EXPECT_FALSE(Guest::Instance());

    Load("[{name: Third, Bank: }]");
    Bank::Instance()->DetachFromInstance();
    EXPECT_EQ(Bank::Instance()->Owner().Name(), "Second");
    EXPECT_THAT(log.Text(), HasSubstr("error: [SceneSingleton][Bank] Something went really wrong  - "));
}

TEST_F(Singletons, ASceneSingletonIsMadeOnDemandWhereThatIsAllowed) {
    // The switch is returned by reference, which lets one chained assignment set it for both
    // types.
    Bank::AllowLazyInstantiation() = Guest::AllowLazyInstantiation() = true;
    // A node named Guest is there without the component, and Guest then does not count as
    // self-instantiated. Bank has no node of its name and does.
    Load("[{name: Guest}]");
    const Ref<Bank> bank = Bank::Instance();
    const Ref<Guest> guest = Guest::Instance();
    EXPECT_TRUE(bank->foundItself);
    EXPECT_TRUE(Bank::SelfInstantiated());
    EXPECT_FALSE(Guest::SelfInstantiated());

    Load("[]");
    EXPECT_TRUE(bank);
    EXPECT_FALSE(guest);
}

TEST_F(Singletons, ADuplicateBehaviourNeverStartsAndLeavesTheFirstInPlace) {
    Mayor::starts = 0;
    Load("[{name: Mayor1, Mayor: }, {name: Deputy1, Deputy: }]");
    // The first pair survives this load without a persistor. Mayor2 is removed before its OnStart,
    // which keeps starts at 1, while Deputy2 remains in the scene but switched off.
    Load("[{name: Mayor2, Mayor: }, {name: Deputy2, Deputy: }]");
    RunFrames(2);
    EXPECT_EQ(Mayor::starts, 1);
    EXPECT_EQ(Mayor::Instance()->Owner().Name(), "Mayor1");
    // Searching inactive nodes as well tells a destroyed duplicate from one that was merely
    // switched off.
    EXPECT_FALSE(Scenes::FindNamed("Mayor2", Include::Inactive));
    EXPECT_FALSE(Named("Deputy2").IsActive());

    Named("Mayor1").DestroyNow();
    EXPECT_FALSE(Mayor::Instance());
}

TEST_F(Singletons, TheSingletonsWithoutStateOfTheirOwnComeFromSceneTextOnce) {
    Screen::Resize(1024, 768);
    const Files::Path shapeFile = dataFolder / "ScreenManager.txt";
    LoadStoreUtilities::StoreString(shapeFile, "stale=1");
    Load("[{name: Mute, MuteMusic: {Offset: [10, 60]}}, {name: Shape, ScreenManager: }]");
    Load("[{name: Mute2, MuteMusic: }, {name: Shape2, ScreenManager: }]");
    EXPECT_EQ(MuteMusic::Instance()->Owner().Name(), "Mute");
    EXPECT_EQ(MuteMusic::Instance()->Offset, Vec2(10, 60));
    EXPECT_FALSE(Scenes::FindNamed("Mute2", Include::Inactive) || Scenes::FindNamed("Shape2", Include::Inactive));

    // 1024 by 768 gives 4/3. The same reference is asked again after the resize, so the answers
    // must follow the window, and equal sides count as portrait.
    const Ref<ScreenManager> shape = ScreenManager::Instance();
    EXPECT_NEAR(shape->AspectRatio(), 4.f / 3, 1e-6f);
    EXPECT_TRUE(shape->IsLandscape() && !shape->IsPortrait());
    Screen::Resize(720, 720);
    EXPECT_TRUE(shape->IsPortrait());
    LoadStoreUtilities::StoreString(shapeFile, "stale=1");  // the duplicate wrote it too, when it went
    shape->Owner().DestroyNow();
    EXPECT_EQ(LoadStoreUtilities::LoadString(shapeFile), "");
}

}  // namespace
}  // namespace hoplark
