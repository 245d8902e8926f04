/*
 * Writes scenes and templates as YAML text, loads them, and checks the nodes, fields, references
 * and bindings that come out, or the error message when the text is wrong. Stall offers fields of
 * many kinds and actions that note their calls in `heard`, which shows what a binding or message
 * really passed. The fixture registers the component types and provides the Booth template before
 * a test loads anything.
 */
#include "engine/scene/Layers.h"
#include "support/WorldTest.h"

namespace hoplark {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

// The gap gives Cross the value 3 while its place in the list is 1, so the two cannot be mistaken
// for each other.
enum class Mood { Calm, Cross = 3 };

// A plain struct, not a component. Its Shelf puts a node reference inside a list, where loading
// and copying must still find it.
struct Prize {
    std::string Name;
    Ref<Node> Shelf;
    Color Wrapping;

    static void Describe(Schema<Prize>& type) {
        type.Field("Name", &Prize::Name).Field("Shelf", &Prize::Shelf).Field("Wrapping", &Prize::Wrapping);
    }
};

// The initial values matter: a Price of 1 is what remains when a scene or template sets none.
// Describe lists what YAML may set or call by name; `heard` is left out of it.
struct Stall : Component {
    float Price = 1;
    Mood Keeper = Mood::Calm;
    Ref<Node> Sign;
    Ref<Stall> Rival;
    std::vector<Prize> Prizes;
    LayerMask Sees;
    Bindings<> OnOpen;
    Bindings<int> OnSale;
    std::vector<std::string> heard;

    static void Describe(Schema<Stall>& type) {
        type.Field("Price", &Stall::Price)
            .Field("Keeper", &Stall::Keeper)
            .Field("Sign", &Stall::Sign)
            .Field("Rival", &Stall::Rival)
            .Field("Prizes", &Stall::Prizes)
            .Field("Sees", &Stall::Sees)
            .Field("OnOpen", &Stall::OnOpen)
            .Field("OnSale", &Stall::OnSale)
            .Action("Ring", &Stall::Ring)
            .Action("Say", &Stall::Say)
            .Action("Count", &Stall::Count)
            .Action("Point", &Stall::Point)
            .Action("RingTwice", &Stall::RingTwice);
    }

    void Ring() { heard.push_back("ring"); }
    void Say(std::string_view text) { heard.emplace_back(text); }
    // Takes a float, so the int passed by OnSale has to be converted: 7 is noted as "7".
    void Count(float number) { heard.push_back(fmt::format("{}", number)); }
    void Point(const Ref<Node>& at, Mood mood) { heard.push_back(fmt::format("{} {}", at->Path(), EnumName(mood))); }
    // Rings once in the call itself and again a frame later, so a test must run a frame before it
    // counts the rings.
    Routine RingTwice() {
        Ring();
        co_await NextFrame();
        Ring();
    }
};

// Adds nothing of its own; it shows that references and actions declared for Stall also accept a
// derived type.
struct Kiosk : Stall {};

struct Loading : WorldTest {
    Loading() {
        Register<Stall, Kiosk>();
        // With the default width of 4, Sign stands at x = 2. `opens` defaults to nothing, and that
        // entry then adds no call to OnOpen.
        content.Provide("templates/test/Booth.yaml", R"(
parameters: {price: 2, width: 4, opens: ~}
Stall:
  Price: $price
  Sign: Sign
  Prizes: [{Name: bear, Shelf: Sign}]
  OnOpen: [{call: Stall.Point, with: [Sign, Cross]}, $opens]
children:
  - {name: Sign, at: [$(width / 2), 0, 0]}
)");
    }
};

TEST_F(Loading, ReadsEveryKindOfField) {
    Load(R"(
- name: A
  at: [1, 2, 3]
  turn: [0, 90, 0]
  layer: Walls
  Stall: {Keeper: cross, Sign: ./Sign, Rival: B, Sees: {except: UI}, Prizes: [{Name: bear, Wrapping: white 50%}]}
  children: [{name: Sign, at: [0, 0, 1]}]
- {name: B, active: false, Kiosk: {Sign: /A/Sign}}
)");
    const Stall& stall = On<Stall>("A");
    EXPECT_EQ(stall.Keeper, Mood::Cross);
    // B comes later in the text, is inactive and holds a Kiosk, yet a reference to a Stall finds
    // it.
    EXPECT_TRUE(stall.Rival.As<Kiosk>());
    EXPECT_EQ(stall.Rival->Sign, stall.Sign);
    EXPECT_EQ(stall.Prizes.at(0).Wrapping, Color::White().WithAlpha(0.5f));
    EXPECT_EQ(stall.Sees, ~LayerMask::Of({"UI"}));
    // A quarter turn about y points A's forward axis along x, so (0, 0, 1) under A at (1, 2, 3)
    // lands on (2, 2, 3).
    EXPECT_THAT(stall.Sign->Position(), IsNear(Vec3(2, 2, 3)));
    EXPECT_EQ(stall.Sign->Layer(), LayerIndex("Walls"));
}

TEST_F(Loading, TemplatesNestTakeParametersAndCanBeChanged) {
    // Two columns put Booth0 at (1, 0, 0), Booth1 at (4, 0, 0) and Booth2 at (1, 0, 5), as the
    // third begins a new row. Never depends on prices.0 - 1, which is 0 here, so it is left out.
    content.Provide("templates/test/Street.yaml", R"(
parameters: {prices: [1]}
children:
  - repeat: {each: $prices, as: price, columns: 2, step: [3, 0, 0], rowStep: [0, 0, 5]}
    name: Booth$i
    template: test/Booth
    with: {price: $(price * 10)}
    at: [1, 0, 0]
  - {if: $(prices.0 - 1), name: Never}
)");
    Load(R"(
- template: test/Street
  with: {prices: [1, 2, 3]}
  change:
    Booth1: {Stall: {Keeper: Cross}}
    Booth2/Sign: {at: [0, 9, 0], children: [{name: Lamp}]}
)");
    EXPECT_EQ(Named("Street").ChildCount(), 3);
    EXPECT_EQ(On<Stall>("Booth1").Price, 20);
    EXPECT_EQ(On<Stall>("Booth1").Keeper, Mood::Cross);
    // Booth1 stands at x = 4 and its Sign 2 further on.
    EXPECT_THAT(On<Stall>("Booth1").Sign->Position(), IsNear(Vec3(6, 0, 0)));
    // The change moves Booth2's Sign to (0, 9, 0) within the booth at (1, 0, 5), and the added
    // Lamp sits at the Sign's origin.
    EXPECT_THAT(Named("Lamp").Position(), IsNear(Vec3(1, 9, 5)));
}

TEST_F(Loading, EveryFileReadsTheSwitchesOfTheRunUnlessItDeclaresItsOwn) {
    content.Provide("templates/test/Priced.yaml", "parameters: {demo: 5}\nStall: {Price: $demo}\n");
    const std::string scene =
        "[{name: Park, if: $kiosk}, {name: Phone, unless: $kiosk}, {name: P, template: test/Priced}]";
    Load(scene);
    EXPECT_TRUE(Scenes::FindNamed("Phone"));
    // Searching inactive nodes too shows that a node whose condition fails is not made at all,
    // rather than made and switched off.
    EXPECT_FALSE(Scenes::FindNamed("Park", Include::Inactive));
    EXPECT_EQ(On<Stall>("P").Price, 5) << "a parameter of the template's own wins over the switch";

    content.SetSwitch("kiosk", true);
    Load(scene);
    EXPECT_TRUE(Scenes::FindNamed("Park"));
    EXPECT_FALSE(Scenes::FindNamed("Phone", Include::Inactive));
    EXPECT_THROW(content.SetSwitch("moon", true), ContentError);
}

TEST_F(Loading, AnArgumentWrittenAsNothingLeavesTheFieldAsTheComponentHasIt) {
    Load("[{name: A, template: test/Booth, with: {price: ~}}, {name: B, template: test/Booth}]");
    EXPECT_EQ(On<Stall>("A").Price, 1) << "not the template's default";
    EXPECT_EQ(On<Stall>("B").Price, 2);
}

TEST_F(Loading, ACopyKeepsOutsideReferencesAndRemapsThoseInside) {
    // B's Sign names a template instead of a node in the scene, so the reference leads to the
    // template itself.
    Load("[{name: A, template: test/Booth, Stall: {Rival: B}}, {name: B, Stall: {Sign: {template: test/Booth}}}]");
    const Ref<Node> copy = Named("A").Copy();
    // A new name makes the paths noted by the copy differ from those of A.
    copy->SetName("Copy");
    Stall& stall = *copy->Get<Stall>();
    stall.OnOpen.Invoke();

    EXPECT_EQ(stall.Sign, copy->Child(0));
    EXPECT_EQ(stall.Prizes[0].Shelf, copy->Child(0));
    EXPECT_TRUE(stall.Rival.Is(&On<Stall>("B")));
    // The node given as a binding's argument is remapped too: each booth points at its own Sign.
    EXPECT_THAT(stall.heard, ElementsAre("Copy/Sign Cross"));
    On<Stall>("A").OnOpen.Invoke();
    EXPECT_THAT(On<Stall>("A").heard, ElementsAre("A/Sign Cross"));

    const Ref<Node> original = On<Stall>("B").Sign;
    // The template node stays inactive and is shared with Scenes::Template; only a copy of it
    // comes to life.
    EXPECT_FALSE(original->IsActive());
    EXPECT_EQ(original, Scenes::Template("test/Booth"));
    EXPECT_TRUE(original->Copy({1, 2, 3}, kNoRotation)->Get<Stall>()->IsLive());
}

TEST_F(Loading, BindingsRunInOrderWithFixedOrPassedArguments) {
    Load(R"(
- name: A
  Stall:
    OnSale:
      - {on: B, call: Stall.Count}
      - {on: B, call: Stall.Count, with: 0.5}
      - {on: any, call: Kiosk.RingTwice}
      - {on: Gone, call: Stall.Ring}
      - {on: B, set: Stall.Price}
      - {on: Lamp, call: SetActive, with: true}
      - {on: Lamp, call: SetLocalPosition, with: [1, 2, 3]}
- {name: B, Kiosk: }
- {name: Gone, Stall: }
- {name: Lamp, active: false}
)");
    // The binding to Gone now has a dead target. Invoke must pass over it and still run those
    // after it.
    Named("Gone").DestroyNow();
    On<Stall>("A").OnSale.Invoke(7);
    RunFrames();
    // Without `with`, Count gets the 7 passed to Invoke; with it, the fixed 0.5 wins. The last
    // ring comes from the frame run after Invoke.
    EXPECT_THAT(On<Stall>("B").heard, ElementsAre("7", "0.5", "ring", "ring"));
    EXPECT_EQ(On<Stall>("B").Price, 7);
    EXPECT_TRUE(Named("Lamp").IsActive());
    EXPECT_EQ(Named("Lamp").Position(), Vec3(1, 2, 3));
}

TEST_F(Loading, MessagesReachActionsByName) {
    Load("[{name: A, Stall: }]");
    EXPECT_TRUE(Named("A").Send("Say", "hello"));
    // Ring takes no argument, so the text is dropped and the call still counts as delivered. Count
    // turns its text into a number, and an unknown name returns false.
    EXPECT_TRUE(Named("A").Send("Ring", "ignored"));
    EXPECT_TRUE(Named("A").Send("Count", "4"));
    EXPECT_FALSE(Named("A").Send("Dance"));
    EXPECT_THAT(On<Stall>("A").heard, ElementsAre("hello", "ring", "4"));
}

TEST_F(Loading, AMistakeNamesItsFileAndLineAndLeavesTheOldScene) {
    content.Provide("templates/test/Loop.yaml", "children: [{template: test/Loop}]");
    Load("[{name: Old}]", "Before");
    const std::pair<const char*, const char*> cases[] = {
        {"Stal: {}", "unknown component 'Stal'"},
        {"Stall: {Prize: 3}", "unknown field 'Prize' of Stall"},
        {"Stall: {Price: cheap}", "'cheap' is not a number"},
        {"Stall: {Keeper: Sleepy}", "unknown Mood 'Sleepy'"},
        {"Stall: {Sign: Nowhere}", "unknown reference 'Nowhere'"},
        {"Stall: {Sign: Twin}", "'Twin' could be 'P/L/Twin' or 'P/R/Twin'"},
        {"Stall: {Rival: P}", "'P' has no Stall"},
        {"Stall: {Prizes: [{Wrapping: mauve}]}", "unknown colour 'mauve'"},
        {"Stall: {OnOpen: {call: Stall.Dance}}", "unknown action 'Dance' of Stall"},
        {"Stall: {OnOpen: {call: Stall.Say}}", "the arguments do not fit the action 'Say'"},
        {"template: test/Tent", "unknown template 'test/Tent'"},
        {"position: [1, 2, 3]", "unknown key 'position'"},
        {"at: [$(1 +), 0, 0]", "cannot work out '1 +'"},
        {"tag: $colour", "unknown parameter 'colour'"},
        {"name: B", "'name' is given twice"},
    };
    const std::string before =
        "- {name: P, children: [{name: L, children: [{name: Twin}]}, "
        "{name: R, children: [{name: Twin}]}]}\n- name: A\n  ";
    for (const auto& [line, message] : cases) {
        EXPECT_THAT(LoadError(before + line), HasSubstr(std::string("scenes/Test.yaml:3: ") + message));
    }
    EXPECT_THAT(LoadError("[{template: test/Booth, with: {cost: 1}}]"), HasSubstr(":1: unknown parameter 'cost'"));
    EXPECT_THAT(LoadError("[{template: test/Loop}]"), HasSubstr("contains itself"));
    EXPECT_THAT(LoadError("- name: [A"), HasSubstr("scenes/Test.yaml:"));
    // After all these failed loads, the scene loaded at the start is still the active one.
    EXPECT_EQ(Scenes::Active().Name(), "Before");
}

}  // namespace
}  // namespace hoplark
