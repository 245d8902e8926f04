#pragma once

#include <typeinfo>
#include "core/notifications/HandlerList.h"

namespace hoplark {

/// A bus on which any part of the game can announce something, on one of three channels. Each has a plain event and an
/// extended one, which also carries a value and its type (either may be missing).
class GlobalNotifier {
public:
    enum class NotificationId {
        GameLoaded,
        GameCreated,
        LocalOnlyModeChanged,
        AutosaveModeChanged,
        DoPauseGame,
        GamePaused,
        DoResumeGame,
        GameResumed,
        DoReadDataFromPersistance,
        DoSaveDataToPersistance,
        DoFaderSceneHidingAnimation,
        DoFaderSceneAppearanceAnimation,
    };
    enum class DataChangedNotificationId {
        NothingChanged,
        SomethingChanged,
        DiamondsChanged,
        CashChanged,
        LevelChanged,
        DiamondsBought,
        ExperienceChanged,
        GoalExperienceChanged,
    };
    enum class GameplayNotificationId { DoorActivated, NpcActivated, AchievedAchievement, SomethingElseHappened };

    template <class Id>
    using ExtendedEvent = HandlerList<Id, const std::type_info*, const std::any&>;

    HandlerList<NotificationId> NotificationEvent;
    ExtendedEvent<NotificationId> ExtNotificationEvent;
    HandlerList<DataChangedNotificationId> DataChangedEvent;
    ExtendedEvent<DataChangedNotificationId> ExtDataChangedEvent;
    HandlerList<GameplayNotificationId> GameplayEvent;
    ExtendedEvent<GameplayNotificationId> ExtGameplayEvent;

    GlobalNotifier();

    /// The current world's. Another thread is handed the reference, and uses the events directly.
    static GlobalNotifier& Current();

    static void Notify(NotificationId id) { Current().NotificationEvent.Raise(id); }
    static void Notify(DataChangedNotificationId id) { Current().DataChangedEvent.Raise(id); }
    static void Notify(GameplayNotificationId id) { Current().GameplayEvent.Raise(id); }

    /// Raises the extended event only, or the plain one only if there is neither type nor value.
    static void Notify(NotificationId id, const std::type_info* type, const std::any& value);
    /// These raise the plain event, and then the extended one if there is a type.
    static void Notify(DataChangedNotificationId id, const std::type_info* type, const std::any& value);
    static void Notify(GameplayNotificationId id, const std::type_info* type, const std::any& value);

    /// Raises both events, on any channel.
    template <class T, class Id>
    static void Notify(Id id, T value) {
        if constexpr (std::is_same_v<Id, NotificationId>) Notify(id);
        Notify(id, &typeid(T), std::any(std::move(value)));
    }

private:
    template <class Id>
    void Trace(Id id, const std::type_info* type, const std::any& value);
};

}  // namespace hoplark
