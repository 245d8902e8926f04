#include "core/CoreTest.h"
#include "core/notifications/NotificationListeners.h"

namespace hoplark {
namespace {

using namespace testing;

using GlobalNotifierTest = CoreTest;
using General = GlobalNotifier::NotificationId;
using Data = GlobalNotifier::DataChangedNotificationId;

/// Notes "p" for a plain event and "x" for an extended one.
class Ear : public GlobalNotificationListener {
public:
    std::string heard;

    static void Describe(Schema<Ear>& type) {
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
        return std::exchange(ear->heard, {});
    };
    EXPECT_EQ(heard(General::GameLoaded, nullptr, std::any()), "p");
    EXPECT_EQ(heard(General::GameLoaded, nullptr, std::any(1)), "x");
    EXPECT_EQ(heard(General::GameLoaded, 1), "px");

    GlobalNotifier::Current().DataChangedEvent.Add(*ear, &Ear::OnData);
    GlobalNotifier::Current().ExtDataChangedEvent.Add(*ear, &Ear::OnExtData);
    EXPECT_EQ(heard(Data::CashChanged, nullptr, std::any(1)), "p");
    EXPECT_EQ(heard(Data::CashChanged, 1), "px");

    ear->UnSubscribe();
    EXPECT_EQ(heard(General::GameLoaded, 1), "");
}

TEST_F(GlobalNotifierTest, TheRetranslatorPassesOnOnlyItsOwnNotificationsWhileItLives) {
    Register<Ear>();
    Load("[{name: Ear, Ear: {}, GlobalRefreshRetranslator: {}}]");
    RunFrames();
    GlobalNotifier::Notify(General::GamePaused);
    GlobalNotifier::Notify(General::DoSaveDataToPersistance);
    On<GlobalRefreshRetranslator>("Ear").DestroyNow();
    GlobalNotifier::Notify(General::DoSaveDataToPersistance);
    EXPECT_EQ(On<Ear>("Ear").heard, "ppsavep");
}

}  // namespace
}  // namespace hoplark
