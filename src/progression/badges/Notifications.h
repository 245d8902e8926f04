#pragma once

#include <vector>

#include "backend/protocol/GameTypes.h"
#include "core/logging/DebugBehaviour.h"
#include "engine/scene/Node.h"
#include "engine/scene/routines/Routine.h"

namespace hoplark {

class GridResizeByElements;
class Label;
class ProfileClient;
class ProfileVariable;

/// The "new" badges of the lobby's menu and mini-game entries, and the count of new things on the main menu button.
/// An entry is new until the player has visited it; a game, while one of its difficulties is unseen. What the player
/// has seen is kept in profile variables, so it follows the profile to another device.
class Notifications : public DebugBehaviour {
public:
    /// One entry of the menu.
    struct cMenuItems {
        std::string ItemParameter = "CheckIn";  ///< the name by which `CheckNotification` knows it
        std::string VisitParameter;             ///< the profile variable that counts its visits
        Ref<Node> ItemObject;
        Ref<Node> ItemNotificationObject;
        Ref<Node> WorldNotificationObject;   ///< a badge in the lobby itself; optional
        int UnlockLevel = -1;                ///< not new below this level
        bool SeparateFunctionality = false;  ///< once opened, its badge is gone for good
        bool isActive = false;               ///< new
        std::shared_ptr<ProfileVariable> VisitVariable;
        bool counted = false;  ///< its badge is part of `NotificationCounter`

        static void Describe(Schema<cMenuItems>& type);
    };

    /// One mini-game's entry.
    struct cGameItems {
        GameType gameType = GameType::Zoveze;
        std::string VisitParameter;
        Ref<Node> ItemObject;
        Ref<Node> ItemNotificationObject;
        Ref<Node> WorldNotificationObject;
        bool isActive = false;
        std::shared_ptr<ProfileVariable> VisitVariable;
        bool counted = false;

        static void Describe(Schema<cGameItems>& type);
    };

    std::vector<cMenuItems> MenuItem;
    std::vector<cGameItems> GameItem;
    Ref<Node> MainMenuNotification;
    Ref<Label> MainMenuNotificationText;  ///< optional
    Ref<Node> NotificationEasy;
    Ref<Node> NotificationMedium;
    Ref<Node> NotificationHard;
    Ref<GridResizeByElements> MenuGridResizer;  ///< optional
    int MenuItemIndex = 3;                      ///< the entry that is also new while won items wait to be looked at

    bool AnyActivated = false;
    int NotificationCounter = 0;  ///< badges shown

    static void Describe(Schema<Notifications>& type);
    static Ref<Notifications> GetInstance();

    void CheckNotification(const std::string& item);
    /// An outside badge, such as a quest's, that counts on the main button. Each owner counts once.
    void EnableNotification(const Ref<Node>& owner);
    void DisableNotification(const Ref<Node>& owner);
    /// Shows the difficulty badges of a game for the difficulties not yet started.
    void GetGameNotification(GameType game);
    void FlagGameNotification(GameType game, GameDifficulty difficulty);
    void GetItemsNotifications();
    void CheckNotifications();

    /// "NotificationFlags:<k>", a bit for each menu entry that has been opened.
    bool FlagsBound() const { return bound_; }

    void OnStart() override;
    void OnFrame() override;

private:
    Routine StartUp();
    void BindVariables();
    int Level() const;
    bool IsOpened(size_t item) const;
    void UpdateMainButton();
    int Owners();
    static void Show(const Ref<Node>& node, bool shown);
    static bool Shown(const Ref<Node>& node) { return node && node->IsActiveSelf(); }
    bool GameUnlocked(GameType game, GameDifficulty difficulty) const;
    bool GameSeen(GameType game, GameDifficulty difficulty) const;

    Ref<ProfileClient> profileClient_;
    std::vector<std::shared_ptr<ProfileVariable>> notificationFlags_;
    std::vector<std::shared_ptr<ProfileVariable>> notificationGame_;
    std::vector<Ref<Node>> externalNotifications_;
    int lastLevelCheck_ = -1;
    bool bound_ = false;
};

}  // namespace hoplark
