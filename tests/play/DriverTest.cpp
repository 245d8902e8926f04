/*
 * Checks that the driver reports trouble as a DriveError: a covered button, an exception from a
 * click's action, and one thrown while quitting. The steps build on each other, since the cover
 * must go before a tap can reach the action.
 */
#include "engine/scene/types/TypeRegistry.h"
#include "play/PlayTest.h"

namespace hoplark {
namespace {

using testing::HasSubstr;
using testing::ThrowsMessage;

struct Clumsy : Component {
    static void Describe(Schema<Clumsy>& type) { type.Action("Trip", &Clumsy::Trip); }
    void Trip() { throw std::runtime_error("tripped"); }
    void OnDestroy() override { Trip(); }
};

using Driving = PlayTest;

TEST_F(Driving, ACoveredControlAndAnEscapedExceptionFailEvenWhileQuitting) {
    // The type is registered at start-up because the scene text below names it as a component and
    // as a click target.
    driver.emplace(GameOptions(), [](Game&) { TypeRegistry::Current().Add<Clumsy>(); });
    Content::Current().Provide("scenes/Test.yaml", R"(
- name: Screen
  Canvas:
  Clumsy:
  children:
    - {name: Go, template: ui/Button, with: {text: Go, click: {on: Screen, call: Clumsy.Trip}}}
    - {name: Cover, template: ui/Backdrop})");
    Scenes::Load("Test");
    driver->WaitForScene("Test");
    EXPECT_THAT([&] { driver->Tap("Go"); }, ThrowsMessage<DriveError>(HasSubstr("covered")));
    Named("Cover").SetActive(false);
    EXPECT_THAT([&] { driver->Tap("Go"); }, ThrowsMessage<DriveError>(HasSubstr("tripped")));
    EXPECT_THAT([&] { driver->Quit(); }, ThrowsMessage<DriveError>(HasSubstr("OnDestroy of Clumsy")));
}

}  // namespace
}  // namespace hoplark
