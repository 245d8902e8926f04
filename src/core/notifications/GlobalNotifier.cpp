/*
 * Passes announcements to the event lists of the current world's notifier. The constructor adds a
 * logging handler to each extended event, so extended announcements are logged while plain ones
 * are not.
 */
#include "core/notifications/GlobalNotifier.h"

#include <fmt/format.h>
#include "core/logging/ConsoleLog.h"
#include "engine/scene/World.h"
#include "platform/EnumNames.h"

namespace hoplark {

template <class Id>
void GlobalNotifier::Trace(Id id, const std::type_info* type, const std::any&) {
    // The value itself is not logged, and a missing type shows as empty text.
    ConsoleLog::Info(fmt::format("{} extended notification {} type {}",
                                 std::is_same_v<Id, GameplayNotificationId> ? "Got" : "Raised", EnumName(id),
                                 type ? TypeName(*type) : ""));
}

GlobalNotifier::GlobalNotifier() {
    ExtNotificationEvent.Add(*this, &GlobalNotifier::Trace<NotificationId>);
    ExtDataChangedEvent.Add(*this, &GlobalNotifier::Trace<DataChangedNotificationId>);
    ExtGameplayEvent.Add(*this, &GlobalNotifier::Trace<GameplayNotificationId>);
}

GlobalNotifier& GlobalNotifier::Current() {
    return World::Current().Service<GlobalNotifier>();
}

void GlobalNotifier::Notify(NotificationId id, const std::type_info* type, const std::any& value) {
    // The template `Notify` raises the plain event before it comes here, because this overload
    // leaves it out when a type is given.
    if (!type && !value.has_value()) return Notify(id);
    Current().ExtNotificationEvent.Raise(id, type, value);
}

void GlobalNotifier::Notify(DataChangedNotificationId id, const std::type_info* type, const std::any& value) {
    Notify(id);
    // A value without a type is dropped here, whereas the `NotificationId` channel passes it on.
    if (type) Current().ExtDataChangedEvent.Raise(id, type, value);
}

void GlobalNotifier::Notify(GameplayNotificationId id, const std::type_info* type, const std::any& value) {
    Notify(id);
    if (type) Current().ExtGameplayEvent.Raise(id, type, value);
}

}  // namespace hoplark
