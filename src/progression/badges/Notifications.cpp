/*
 * Works out which menu and game entries have something new, lights their badges and keeps the
 * total on the main menu's button. It takes two passes in a fixed order: GetItemsNotifications
 * sets each entry's isActive from the profile, then CheckNotifications turns that into visible
 * nodes and a count. StartUp binds the profile variables and runs both passes, and OnFrame repeats
 * them when the level changes. Other nodes can ask for attention through EnableNotification, and
 * they add to the same total.
 */
#include "progression/badges/Notifications.h"

#include <fmt/format.h>

#include "backend/ProfileClient.h"
#include "core/ui/layout/LayoutHelpers.h"
#include "economy/rules/TokenPrices.h"
#include "engine/ui/text/Label.h"
#include "platform/StoredSettings.h"

namespace hoplark {
namespace {

/// The time between taking the profile client and reading its variables, in seconds.
constexpr float kBindDelay = 1;

// A type of its own, by which the world's services can find the cached reference.
struct Found {
    Ref<Notifications> instance;
};

/// A text of won items that nobody has looked at yet.
bool HasNewestItems() {
    const std::string newest = StoredSettings::Current().GetString("NewestItems");
    // A single blank counts as nothing, just like an empty text.
    return !newest.empty() && newest != " ";
}

}  // namespace

// VisitVariable, isActive and counted are left out because they are worked out at run time, by
// BindVariables and the two passes.
void Notifications::cMenuItems::Describe(Schema<cMenuItems>& type) {
    type.Field("ItemParameter", &cMenuItems::ItemParameter)
        .Field("VisitParameter", &cMenuItems::VisitParameter)
        .Field("ItemObject", &cMenuItems::ItemObject)
        .Field("ItemNotificationObject", &cMenuItems::ItemNotificationObject)
        .Field("WorldNotificationObject", &cMenuItems::WorldNotificationObject)
        .Field("UnlockLevel", &cMenuItems::UnlockLevel)
        .Field("SeparateFunctionality", &cMenuItems::SeparateFunctionality);
}

// There is no unlock level here: for games GameUnlocked asks the profile instead.
void Notifications::cGameItems::Describe(Schema<cGameItems>& type) {
    type.Field("gameType", &cGameItems::gameType)
        .Field("VisitParameter", &cGameItems::VisitParameter)
        .Field("ItemObject", &cGameItems::ItemObject)
        .Field("ItemNotificationObject", &cGameItems::ItemNotificationObject)
        .Field("WorldNotificationObject", &cGameItems::WorldNotificationObject);
}

void Notifications::Describe(Schema<Notifications>& type) {
    type.Field("MenuItem", &Notifications::MenuItem)
        .Field("GameItem", &Notifications::GameItem)
        .Field("MainMenuNotification", &Notifications::MainMenuNotification)
        .Field("MainMenuNotificationText", &Notifications::MainMenuNotificationText)
        .Field("NotificationEasy", &Notifications::NotificationEasy)
        .Field("NotificationMedium", &Notifications::NotificationMedium)
        .Field("NotificationHard", &Notifications::NotificationHard)
        .Field("MenuGridResizer", &Notifications::MenuGridResizer)
        .Field("MenuItemIndex", &Notifications::MenuItemIndex)
        .Action("CheckNotification", &Notifications::CheckNotification)
        .Action("GetItemsNotifications", &Notifications::GetItemsNotifications)
        .Action("CheckNotifications", &Notifications::CheckNotifications);
}

Ref<Notifications> Notifications::GetInstance() {
    Ref<Notifications>& instance = World::Current().Service<Found>().instance;
    // Searches the scenes only while the cached reference is empty, then keeps what it finds for
    // later calls.
    if (!instance) instance = Scenes::Find<Notifications>();
    return instance;
}

void Notifications::OnStart() {
    Start(StartUp());
}

Routine Notifications::StartUp() {
    Show(MainMenuNotification, false);
    co_await Until([] { return static_cast<bool>(ProfileClient::Instance()); });
    profileClient_ = ProfileClient::Instance();
    co_await Seconds(kBindDelay);
    // Checked again because the client may have gone during the delay, and BindVariables uses it
    // without a check.
    if (!profileClient_) co_return;
    BindVariables();
    GetItemsNotifications();
    CheckNotifications();
}

// Needs a profile client. It appends to the flag lists, so a second call would double them, and
// the lists' order matters: an entry's position is the number in its variable's name, so game 2 is
// found at index 2 as "NotificationGame:2".
void Notifications::BindVariables() {
    for (cMenuItems& item : MenuItem) {
        if (!item.VisitParameter.empty()) item.VisitVariable = profileClient_->AccessVariable(item.VisitParameter);
    }
    const int flags = ProfileVariable::GetNbFlagVariables(static_cast<int>(MenuItem.size()));
    for (int k = 0; k < flags; ++k) {
        notificationFlags_.push_back(profileClient_->AccessVariable(fmt::format("NotificationFlags:{}", k), "0"));
    }
    for (cGameItems& item : GameItem) {
        if (!item.VisitParameter.empty()) item.VisitVariable = profileClient_->AccessVariable(item.VisitParameter);
    }
    for (int game = 0; game < kGameTypes; ++game) {
        notificationGame_.push_back(profileClient_->AccessVariable(fmt::format("NotificationGame:{}", game), "0"));
    }
    bound_ = true;
}

void Notifications::OnFrame() {
    // GetItemsNotifications stores the level it has seen, so the passes run once for each change
    // and not in every frame.
    if (profileClient_ && Level() != lastLevelCheck_) {
        GetItemsNotifications();
        CheckNotifications();
    }
}

int Notifications::Level() const {
    return profileClient_ ? profileClient_->Varoint().Level : 0;
}

// One variable holds NbFlags flags: items 0 to NbFlags - 1 are in the first, and item NbFlags
// begins the second. Before the variables are bound the list is empty, and every item counts as
// unopened.
bool Notifications::IsOpened(size_t item) const {
    const size_t word = item / ProfileVariable::NbFlags;
    return word < notificationFlags_.size() && notificationFlags_[word]->GetFlag(static_cast<int>(item));
}

bool Notifications::GameUnlocked(GameType game, GameDifficulty difficulty) const {
    return profileClient_ &&
           TokenPrices::IsGameUnlocked(profileClient_->Varoint(), static_cast<int>(game), static_cast<int>(difficulty));
}

// False for a game beyond the bound variables, and so for every game before binding.
bool Notifications::GameSeen(GameType game, GameDifficulty difficulty) const {
    const auto g = static_cast<size_t>(game);
    return g < notificationGame_.size() && notificationGame_[g]->GetFlag(static_cast<int>(difficulty));
}

// The first pass: it sets isActive and the main badge but leaves the entries' own badges to
// CheckNotifications.
void Notifications::GetItemsNotifications() {
    AnyActivated = false;
    const int level = lastLevelCheck_ = Level();
    for (size_t i = 0; i < MenuItem.size(); ++i) {
        cMenuItems& item = MenuItem[i];
        const bool unlocked = level >= item.UnlockLevel;
        // An entry with no variable, or with one that has no value yet, is active whatever the
        // level.
        if (!item.VisitVariable || item.VisitVariable->asString().empty()) {
            item.isActive = true;
        } else {
            // At level 5 an entry that unlocks at 8 stays inactive even if its visit value is 0;
            // from level 8 it is active until that value changes.
            item.isActive = unlocked && item.VisitVariable->asInt() == 0;
        }
        // The entry at MenuItemIndex has a second reason to light up: once unlocked, it does so
        // for newly won items even after it was visited.
        if (static_cast<int>(i) == MenuItemIndex && !item.isActive && unlocked) item.isActive = HasNewestItems();
        AnyActivated = AnyActivated || item.isActive;
    }
    for (cGameItems& item : GameItem) {
        const GameType game = item.gameType;
        if (!item.VisitVariable || item.VisitVariable->asString().empty() || game == GameType::ZoviDuve ||
            !GameUnlocked(game, GameDifficulty::Easy)) {
            item.isActive = false;
        } else {
            item.isActive = item.VisitVariable->asInt() == 0 || !GameSeen(game, GameDifficulty::Easy) ||
                            (!GameUnlocked(game, GameDifficulty::Medium) && !GameSeen(game, GameDifficulty::Medium)) ||
                            (!GameUnlocked(game, GameDifficulty::Hard) && !GameSeen(game, GameDifficulty::Hard));
        }
        AnyActivated = AnyActivated || item.isActive;
    }
    Show(MainMenuNotification, AnyActivated || Owners() > 0);
}

// The second pass: it relies on isActive being up to date and counts afresh from zero.
void Notifications::CheckNotifications() {
    NotificationCounter = 0;
    for (size_t i = 0; i < MenuItem.size(); ++i) {
        cMenuItems& item = MenuItem[i];
        if (item.ItemNotificationObject) {
            // Until the flags are bound every badge shows. After that an active entry keeps its
            // badge, unless it has SeparateFunctionality and was already opened.
            const bool shown = !FlagsBound() || (item.isActive && !(item.SeparateFunctionality && IsOpened(i)));
            Show(item.ItemNotificationObject, shown);
        }
        // Reads the badge's state after the line above may have changed it, so the two must stay
        // in this order.
        Show(item.WorldNotificationObject, Shown(item.ItemNotificationObject));
        // An active entry whose own ItemObject is not shown adds nothing to the number, so the
        // total matches what the player can find in the menu.
        item.counted = Shown(item.ItemNotificationObject) && Shown(item.ItemObject) && item.isActive;
        NotificationCounter += item.counted;
    }
    for (cGameItems& item : GameItem) {
        Show(item.ItemNotificationObject, item.isActive);
        Show(item.WorldNotificationObject, item.isActive);
        item.counted = Shown(item.ItemNotificationObject) && Shown(item.ItemObject) && item.isActive;
        NotificationCounter += item.counted;
    }
    if (MenuGridResizer) MenuGridResizer->UpdateSize();
    // Comes last because it needs the finished count. It also replaces the main badge's state from
    // the first pass, which went by isActive alone.
    UpdateMainButton();
}

// Takes the badge off the menu entry of this name and remembers it as opened. An unknown name
// changes nothing and leaves a warning.
void Notifications::CheckNotification(const std::string& name) {
    const auto found = std::ranges::find(MenuItem, name, &cMenuItems::ItemParameter);
    if (found == MenuItem.end()) {
        DebugLogWarning(
            fmt::format("{}: {} Does not exist, please use same parameter as the ItemParameter", Owner().Name(), name));
        return;
    }
    cMenuItems& item = *found;
    const auto index = static_cast<size_t>(found - MenuItem.begin());
    // The entry at MenuItemIndex keeps its badge for as long as there are won items to look at.
    if (item.isActive && (static_cast<int>(index) != MenuItemIndex || !HasNewestItems())) {
        Show(item.ItemNotificationObject, false);
        Show(item.WorldNotificationObject, false);
        // Only a badge that was counted takes one off the count, and only bound flags can be written.
        if (std::exchange(item.counted, false)) --NotificationCounter;
        if (FlagsBound() && !IsOpened(index)) {
            notificationFlags_[index / ProfileVariable::NbFlags]->SetFlag(static_cast<int>(index), true);
        }
    }
    AnyActivated =
        std::ranges::any_of(MenuItem, &cMenuItems::isActive) || std::ranges::any_of(GameItem, &cGameItems::isActive);
    UpdateMainButton();
}

// An owner counts once however often it asks, and an empty reference is not added.
void Notifications::EnableNotification(const Ref<Node>& owner) {
    const bool known =
        std::ranges::any_of(externalNotifications_, [&](const Ref<Node>& o) { return o.Get() == owner.Get(); });
    if (owner && !known) externalNotifications_.push_back(owner);
    UpdateMainButton();
}

void Notifications::DisableNotification(const Ref<Node>& owner) {
    std::erase_if(externalNotifications_, [&](const Ref<Node>& o) { return o.Get() == owner.Get(); });
    UpdateMainButton();
}

// Drops owners that are gone before counting, so it changes the list and cannot be const.
int Notifications::Owners() {
    // An owner that is gone no longer asks for attention.
    std::erase_if(externalNotifications_, [](const Ref<Node>& o) { return !o; });
    return static_cast<int>(externalNotifications_.size());
}

void Notifications::UpdateMainButton() {
    // With 2 counted badges and 1 outside owner the button shows "3"; at 0 it is hidden.
    const int total = NotificationCounter + Owners();
    Show(MainMenuNotification, total > 0);
    if (MainMenuNotificationText) MainMenuNotificationText->Text = std::to_string(total);
}

// Lights the badge of each difficulty not yet seen in this game. Before binding that means all
// three.
void Notifications::GetGameNotification(GameType game) {
    Show(NotificationEasy, !GameSeen(game, GameDifficulty::Easy));
    Show(NotificationMedium, !GameSeen(game, GameDifficulty::Medium));
    Show(NotificationHard, !GameSeen(game, GameDifficulty::Hard));
}

// Does nothing before the variables are bound. It writes only the flag: the badges follow when
// GetItemsNotifications and CheckNotifications, or GetGameNotification, run again.
void Notifications::FlagGameNotification(GameType game, GameDifficulty difficulty) {
    const auto g = static_cast<size_t>(game);
    if (g < notificationGame_.size() && !GameSeen(game, difficulty))
        notificationGame_[g]->SetFlag(static_cast<int>(difficulty), true);
}

// Accepts an empty reference, so content may leave nodes unset, and skips SetActive when the state
// is already right.
void Notifications::Show(const Ref<Node>& node, bool shown) {
    if (node && node->IsActiveSelf() != shown) node->SetActive(shown);
}

}  // namespace hoplark
