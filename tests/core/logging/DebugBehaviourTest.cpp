#include "core/logging/DebugBehaviour.h"

#include "core/CoreTest.h"

namespace hoplark {
namespace {

using namespace testing;

struct Parrot : DebugBehaviour {};

using DebugBehaviourTest = CoreTest;

TEST_F(DebugBehaviourTest, ChattersOnlyWithItsSwitchOnButAlwaysComplains) {
    Register<Parrot>();
    Load("[{name: Quiet, Parrot: {}}, {name: Loud, Parrot: {_showDebug: true}}]");
    On<Parrot>("Loud").DebugLog("hello");
    const Parrot& quiet = On<Parrot>("Quiet");
    quiet.DebugLog("psst");
    quiet.DebugLogWarning("careful");
    quiet.DebugLogException(std::runtime_error("ouch"));
    EXPECT_THAT(log.Text(),
                AllOf(HasSubstr("Parrot : hello"), HasSubstr("warning: Parrot : careful"),
                      HasSubstr("error: Parrot : ouch"), Not(HasSubstr("psst")), Not(HasSubstr("is thrown"))));
}

}  // namespace
}  // namespace hoplark
