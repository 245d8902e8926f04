#pragma once

#include <string>

#include "engine/scene/Component.h"

namespace hoplark {

class SoundPoolManager;

/// Plays and stops sounds of the library for buttons and animation events.
class SoundPoolPusher : public Component {
public:
    /// While enabled, these stand in for the library's values.
    struct coManagerSettings {
        bool enabled = false;
        bool isLoopable = false;
        float GlobalVolume = 1;
        float GlobalPitch = 1;
        float GlobalFadeInTime = 1;
        float GlobalFadeOutTime = 1;

        static void Describe(Schema<coManagerSettings>& type);
    };

    /// Switches for trying a sound in the running scene; each springs back.
    struct cDebug {
        bool Play = false;
        bool Stop = false;
        std::string ID;

        static void Describe(Schema<cDebug>& type);
    };

    coManagerSettings ManagerSettings;
    cDebug Debugger;

    static void Describe(Schema<SoundPoolPusher>& type);

    Ref<SoundPoolManager> Manager();
    void SimplePlay(const std::string& SoundID);
    void SimpleStop(const std::string& SoundID);

    void OnCreate() override;
    void OnFrame() override;

private:
    Ref<SoundPoolManager> _manager;
};

}  // namespace hoplark
