#pragma once

#include "core/notifications/GlobalNotifier.h"
#include "engine/scene/Component.h"

namespace hoplark {

// Bases for components that listen to one channel of the `GlobalNotifier`, from their start to their destruction.

class GlobalNotificationListener : public Component {
public:
    void OnStart() override { Subscribe(); }
    void OnDestroy() override { UnSubscribe(); }

    void Subscribe();
    void UnSubscribe();
    virtual void OnNotification(GlobalNotifier::NotificationId id) = 0;
    virtual void OnExtNotification(GlobalNotifier::NotificationId, const std::type_info*, const std::any&) {}
};

class GlobalDataNotificationListener : public Component {
public:
    void OnStart() override { Subscribe(); }
    void OnDestroy() override { UnSubscribe(); }

    virtual void Subscribe();
    void UnSubscribe();
    virtual void OnDataChangedEvent(GlobalNotifier::DataChangedNotificationId) {}
    virtual void OnExtDataChangedEvent(GlobalNotifier::DataChangedNotificationId, const std::type_info*,
                                       const std::any&) {}
};

class GlobalGameplayNotificationListener : public Component {
public:
    void OnStart() override { Subscribe(); }
    void OnDestroy() override { UnSubscribe(); }

    void Subscribe();
    void UnSubscribe();
    virtual void OnGameplayEvent(GlobalNotifier::GameplayNotificationId) {}
    virtual void OnExtGameplayEvent(GlobalNotifier::GameplayNotificationId, const std::type_info*, const std::any&) {}
};

/// Passes the notifications to read and to save data on to its own node, as actions of the same names.
class GlobalRefreshRetranslator : public GlobalNotificationListener {
public:
    void OnNotification(GlobalNotifier::NotificationId id) override;
};

}  // namespace hoplark
