/*
 * Checks which listeners hear a notification on the general, data and gameplay channels, and when.
 * Listeners write a letter for each call, and the tests read and empty that text after each
 * Notify, which works because the calls are made before Notify returns. Listeners subscribe as
 * they start, so a frame has to run before they hear anything. The last case covers the component
 * that turns a notification into a named action on its own node.
 */
#include "core/CoreTest.h"
#include "core/notifications/NotificationListeners.h"

namespace hoplark {
namespace {

using namespace testing;

using GlobalNotifierTest = CoreTest;
using General = GlobalNotifier::NotificationId;
using Data = GlobalNotifier::DataChangedNotificationId;
using Gameplay = GlobalNotifier::GameplayNotificationId;

/// Notes "p" for a plain event and "x" for an extended one.
class Ear : public GlobalNotificationListener {
public:
    std::string heard;

    static void Describe(Schema<Ear>& type) {
        // Both names lead to Save, so if the retranslator passed on GamePaused as well, the text
        // would show a second save.
        type.Action("DoSaveDataToPersistance", &Ear::Save).Action("GamePaused", &Ear::Save);
    }

    void Save() { heard += "save"; }
    void OnNotification(General) override { heard += "p"; }
    void OnExtNotification(General, const std::type_info*, const std::any&) override { heard += "x"; }
    void OnData(Data) { heard += "p"; }
    void OnExtData(Data, const std::type_info*, const std::any&) { heard += "x"; }
};

TEST_F(GlobalNotifierTest, EachChannelChoosesItsEvents) {
    const Ref<Ear> ear = Node::Create("Ear")->Attach<Ear>();
    RunFrames();
    const auto heard = [&](auto... arguments) {
        GlobalNotifier::Notify(arguments...);
        // The exchange empties the text, so each expectation sees only its own notification.
        return std::exchange(ear->heard, {});
    };
    EXPECT_EQ(heard(General::GameLoaded, nullptr, std::any()), "p");
    // On the general channel the value decides: with one, even without its type, only the extended
    // event is sent. A typed argument, as in the next call, sends both, the plain one first.
    EXPECT_EQ(heard(General::GameLoaded, nullptr, std::any(1)), "x");
    EXPECT_EQ(heard(General::GameLoaded, 1), "px");

    // Ear's base class listens to the general channel only, so the data channel is joined by hand.
    GlobalNotifier::Current().DataChangedEvent.Add(*ear, &Ear::OnData);
    GlobalNotifier::Current().ExtDataChangedEvent.Add(*ear, &Ear::OnExtData);
    // Here the type decides: a value that comes without one goes out as a plain event, unlike on
    // the general channel.
    EXPECT_EQ(heard(Data::CashChanged, nullptr, std::any(1)), "p");
    EXPECT_EQ(heard(Data::CashChanged, 1), "px");

    ear->UnSubscribe();
    EXPECT_EQ(heard(General::GameLoaded, 1), "");
}

/// Hears the data channel, noting "d" for a plain event and "D" for an extended one.
class DataEar : public GlobalDataNotificationListener {
public:
    // Shared by both ears so that one text shows a call on either channel. Being static it
    // outlives the nodes, so the test clears it first.
    static inline std::string heard;
    void OnDataChangedEvent(Data) override { heard += "d"; }
    void OnExtDataChangedEvent(Data, const std::type_info*, const std::any&) override { heard += "D"; }
};

/// Hears the gameplay channel, noting "g" and "G".
class GameplayEar : public GlobalGameplayNotificationListener {
public:
    void OnGameplayEvent(Gameplay) override { DataEar::heard += "g"; }
    void OnExtGameplayEvent(Gameplay, const std::type_info*, const std::any&) override { DataEar::heard += "G"; }
};

TEST_F(GlobalNotifierTest, DataAndGameplayListenersHearTheirOwnChannelFromStartToDestruction) {
    Register<DataEar, GameplayEar>();
    DataEar::heard.clear();
    const auto heard = [](auto... arguments) {
        GlobalNotifier::Notify(arguments...);
        return std::exchange(DataEar::heard, {});
    };
    // The second visit finds subscriptions left over from the first: they would double the letters
    // or be heard before the new ears start.
    for (int visit = 0; visit < 2; ++visit) {
        Load(
            "[{name: Ears, DataEar: {}, GameplayEar: {}, GlobalDataNotificationListener: {}, "
            "GlobalGameplayNotificationListener: {}}]");
        EXPECT_EQ(heard(Data::CashChanged), "") << "not before they start";
        RunFrames();
        EXPECT_EQ(heard(Data::CashChanged, nullptr, std::any(1)), "d") << "a value without a type is plain news";
        EXPECT_EQ(heard(Data::LevelChanged, 2), "dD");
        EXPECT_EQ(heard(Gameplay::NpcActivated, 3), "gG");
        // The ears hear nothing from the general channel, even with a typed value.
        EXPECT_EQ(heard(General::GameLoaded, 4), "");
        Named("Ears").DestroyNow();
        EXPECT_EQ(heard(Data::CashChanged), "");
        EXPECT_EQ(heard(Gameplay::DoorActivated), "");
    }
    EXPECT_THAT(log.Text(), HasSubstr("GlobalGameplayNotificationListener - subscribed Ears"));
}

TEST_F(GlobalNotifierTest, TheRetranslatorPassesOnOnlyItsOwnNotificationsWhileItLives) {
    Register<Ear>();
    Load("[{name: Ear, Ear: {}, GlobalRefreshRetranslator: {}}]");
    RunFrames();
    GlobalNotifier::Notify(General::GamePaused);
    GlobalNotifier::Notify(General::DoSaveDataToPersistance);
    // Only the retranslator goes; Ear stays on the node and still hears the last notification.
    On<GlobalRefreshRetranslator>("Ear").DestroyNow();
    GlobalNotifier::Notify(General::DoSaveDataToPersistance);
    // GamePaused gives p, the first save request gives p and then save, and the request after the
    // retranslator is gone gives p alone.
    EXPECT_EQ(On<Ear>("Ear").heard, "ppsavep");
}

}  // namespace
}  // namespace hoplark
