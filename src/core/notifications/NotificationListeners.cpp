/*
 * Connects components to the global notification channels through three base classes, each adding
 * a plain handler and an Ext one that also carries a type and a value. OnStart calls Subscribe and
 * OnDestroy calls UnSubscribe, and the two must name the same operations, as a handler is found
 * again by its object and operation. A further class builds on the first base and relays two
 * notifications to its node.
 */
#include "core/notifications/NotificationListeners.h"

#include "engine/scene/Node.h"
#include "platform/EnumNames.h"
#include "platform/Log.h"

namespace hoplark {

void GlobalNotificationListener::Subscribe() {
    GlobalNotifier::Current().NotificationEvent.Add(*this, &GlobalNotificationListener::OnNotification);
    GlobalNotifier::Current().ExtNotificationEvent.Add(*this, &GlobalNotificationListener::OnExtNotification);
}

void GlobalNotificationListener::UnSubscribe() {
    GlobalNotifier::Current().NotificationEvent.Remove(*this, &GlobalNotificationListener::OnNotification);
    GlobalNotifier::Current().ExtNotificationEvent.Remove(*this, &GlobalNotificationListener::OnExtNotification);
}

// Virtual, unlike UnSubscribe, so an override that adds other handlers has to see to their removal
// itself.
void GlobalDataNotificationListener::Subscribe() {
    GlobalNotifier::Current().DataChangedEvent.Add(*this, &GlobalDataNotificationListener::OnDataChangedEvent);
    GlobalNotifier::Current().ExtDataChangedEvent.Add(*this, &GlobalDataNotificationListener::OnExtDataChangedEvent);
}

void GlobalDataNotificationListener::UnSubscribe() {
    GlobalNotifier::Current().DataChangedEvent.Remove(*this, &GlobalDataNotificationListener::OnDataChangedEvent);
    GlobalNotifier::Current().ExtDataChangedEvent.Remove(*this, &GlobalDataNotificationListener::OnExtDataChangedEvent);
}

void GlobalGameplayNotificationListener::Subscribe() {
    GlobalNotifier::Current().GameplayEvent.Add(*this, &GlobalGameplayNotificationListener::OnGameplayEvent);
    GlobalNotifier::Current().ExtGameplayEvent.Add(*this, &GlobalGameplayNotificationListener::OnExtGameplayEvent);
    Log::Info("----------------------          GlobalGameplayNotificationListener - subscribed {}", Owner().Name());
}

void GlobalGameplayNotificationListener::UnSubscribe() {
    GlobalNotifier::Current().GameplayEvent.Remove(*this, &GlobalGameplayNotificationListener::OnGameplayEvent);
    GlobalNotifier::Current().ExtGameplayEvent.Remove(*this, &GlobalGameplayNotificationListener::OnExtGameplayEvent);
}

void GlobalRefreshRetranslator::OnNotification(GlobalNotifier::NotificationId id) {
    using enum GlobalNotifier::NotificationId;
    // The enumerator's name becomes the action's name, so renaming DoSaveDataToPersistance would
    // also rename the action that is sent. Other ids are dropped.
    if (id == DoReadDataFromPersistance || id == DoSaveDataToPersistance) Owner().Send(EnumName(id));
}

}  // namespace hoplark
