#include "backend/ResetAndRestartApp.h"

#include "backend/ProfileClient.h"
#include "engine/input/Input.h"
#include "engine/scene/Time.h"

namespace hoplark {
namespace {

/// Kept by the world, since the press outlasts the scene that it restarts.
struct RestartPress {
    bool used = false;
};

}  // namespace

void ResetAndRestartApp::Describe(Schema<ResetAndRestartApp>& type) {
    type.Field("HoldTime", &ResetAndRestartApp::HoldTime);
}

void ResetAndRestartApp::OnFrame() {
    bool& used = World::Current().Service<RestartPress>().used;
    if (!Input::AnyHeld() && Input::Touches().empty()) {
        _time = 0;
        used = false;
        return;
    }
    _time += Time::Delta();
    const Ref<ProfileClient> client = ProfileClient::Instance();
    if (_time < HoldTime || used || !client) return;
    used = true;
    client->RestartGame();
}

}  // namespace hoplark
