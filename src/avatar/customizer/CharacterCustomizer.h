#pragma once

#include <optional>

#include "avatar/customizer/Dresser.h"
#include "avatar/looks/CustomizationProfile.h"
#include "core/scenes/FadeParticipants.h"
#include "core/singletons/SceneSingleton.h"

namespace hoplark {

/// Puts looks on all the game's avatars, one after another, and keeps the player's own look.
class CharacterCustomizer : public SceneSingleton<CharacterCustomizer>, public SlowScenePart {
public:
    static constexpr int MAXFACEWEAR = Dresser::MAXFACEWEAR;
    static constexpr float TIMEBETWEENCHARACTERS = 0.01f;  ///< seconds

    /// Content gives the look of a new player; the profile's replaces it.
    CustomizationSet playerCustomization;
    std::string lastCustomizationText;

    static void Describe(Schema<CharacterCustomizer>& type);

    /// The product table has loaded.
    bool IsReady() const;
    /// The last look that was asked for is on.
    bool IsFinished() const { return IsReady() && isFinished; }
    /// `playerCustomization` is the profile's, or there is no profile client to ask.
    bool HasPlayerLook() const { return hasPlayerLook_; }

    /// Queues a copy of the look; the newest request is served first. A look without outfit, headwear or eyes is given
    /// the standard ones. A costume or face items that are on already stay on: call `ResetCharacter` first.
    void RequestCustomization(CustomizationSet& look, const Ref<Node>& character);
    void RequestCustomization(const std::string& customizationXML, const Ref<Node>& character);
    /// Strips the character at once.
    void ResetCharacter(const Ref<Node>& character);

    // While the player is being customised, the queue waits and the avatar tagged "Player" is the one being dressed.

    void StartCustomPlayer();
    /// Without a look, in the player's own.
    void StartAndLoadCustomPlayer(CustomizationSet* look = nullptr);
    void StopCustomPlayer(bool save);
    void SaveCustomPlayer();
    void RevertChangesCustomPlayer();
    /// Queues the player's look for the player's avatar.
    void LoadCustomPlayer();

    // The character being dressed.

    void ChangeWear(const std::string& wearName);
    ProductEntry ChangeWear(int idx);
    /// Bodywear stands for the skin and Headwear for the hair.
    void SetColor(Color col, ProductType type) { dresser_.SetColor(col, type); }
    void SetColor(Color hair, Color body, Color eye) { dresser_.SetColor(hair, body, eye); }
    void SetEyelashes(bool show) { dresser_.SetEyelashes(show); }
    bool GetEyelashes() const { return dresser_.GetEyelashes(); }
    /// Any type but Headwear and Bodywear gives the eyes.
    ProductEntry GetCurrentProduct(ProductType type) const { return dresser_.GetCurrentProduct(type); }
    std::array<ProductEntry, MAXFACEWEAR> GetCurrentFaceProducts() const { return dresser_.GetCurrentFaceProducts(); }
    /// As the XML that `CustomizationSet::FromXML` reads.
    std::string SaveCustomization(bool saveBody) { return lastCustomizationText = dresser_.ToXML(saveBody); }

    static bool FacewearAllowed(const ProductEntry& head, const ProductEntry& face) {
        return Dresser::FacewearAllowed(head, face);
    }
    /// Display names, by index.
    std::vector<std::string> GetAllWear(ProductType type) const;
    const CustomizationSet& GetDefaultCustomization() const { return defaultCustomization; }
    CustomizationSet MakeCustomizationSetFromPack(int productIdx) const;

    // Boosts: x is power and y is speed. Of a whole look, only the outfit and the headwear count.

    static Vec2 GetItemStatBoost(const ProductEntry& product);
    static Vec2 GetCustomizationSetStatBoost(const CustomizationSet& look);
    Vec2 GetCurrentStatBoost() const;
    Vec2 GetPlayerStatBoost() const { return GetCustomizationSetStatBoost(playerCustomization); }

    Kind PartKind() const override { return Kind::CharacterCustomizer; }
    bool IsPartReady() const override { return IsFinished(); }

    void OnCreate() override { defaultCustomization = playerCustomization; }
    void OnStart() override { Start(LoadPlayerLook()); }
    void OnSceneLoaded(const Scene&) override;

private:
    struct Request {
        CustomizationSet look;
        Ref<Node> character;
    };

    Routine LoadPlayerLook();
    void ServeNextIfFree();
    Routine Rest(std::string characterName);
    void LoadCustomization(CustomizationSet& look, const Ref<Node>& character);
    void EndCustomization();
    void EnterPlayerMode();

    Dresser dresser_{*this};
    std::optional<CustomizationProfile> playerProfile;
    CustomizationSet defaultCustomization;
    std::vector<Request> characterStack;
    Running rest_;  ///< the pause after a request
    bool customizingCharacter = false;
    bool customPlayer = false;
    bool isFinished = true;
    bool hasPlayerLook_ = false;
};

}  // namespace hoplark
