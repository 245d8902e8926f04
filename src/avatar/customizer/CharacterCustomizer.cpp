/*
 * Dresses avatars through one shared Dresser, which holds a single character at a time. Requests
 * go onto a stack; ServeNextIfFree takes one, LoadCustomization dresses it at once, and Rest holds
 * the dresser briefly before EndCustomization clears the record and serves the next. Player mode,
 * marked by customPlayer, keeps the stack waiting so that the record of worn products survives
 * until it is saved. Nothing is served before the product table is ready.
 */
#include "avatar/customizer/CharacterCustomizer.h"

#include "backend/ProfileClient.h"
#include "economy/products/ProductDatabase.h"

namespace hoplark {
namespace {

// Indices into the product table, used by CheckCharacter to fill whichever of these three parts a
// look lacks.
constexpr int kStandardEyes = 81;
constexpr int kStandardBodywear = 181;
constexpr int kStandardHeadwear = 201;

void CheckCharacter(CustomizationSet& look) {
    const Ref<ProductDatabase> table = ProductDatabase::Instance();
    if (!look.bodywear) look.bodywear = table->GetSceneObjectByIdx(kStandardBodywear);
    if (!look.headwear) look.headwear = table->GetSceneObjectByIdx(kStandardHeadwear);
    if (!look.eyes) look.eyes = table->GetSceneObjectByIdx(kStandardEyes);
}

Ref<Node> PlayerAvatar() {
    return Scenes::FindTagged("Player");
}

std::string NameOf(const Ref<Node>& character) {
    return character ? character->Name() : "null";
}

}  // namespace

// ChangeWear is overloaded, so its action goes through a lambda that picks the version taking a
// name; the leading plus turns the lambda into a plain function pointer.
void CharacterCustomizer::Describe(Schema<CharacterCustomizer>& type) {
    using Self = CharacterCustomizer;
    type.Base<DebugBehaviour>()
        .Field("playerCustomization", &Self::playerCustomization)
        .Action("StartCustomPlayer", &Self::StartCustomPlayer)
        .Action("StopCustomPlayer", &Self::StopCustomPlayer)
        .Action("SaveCustomPlayer", &Self::SaveCustomPlayer)
        .Action("RevertChangesCustomPlayer", &Self::RevertChangesCustomPlayer)
        .Action("LoadCustomPlayer", &Self::LoadCustomPlayer)
        .Action("ResetCharacter", &Self::ResetCharacter)
        .Action("SetEyelashes", &Self::SetEyelashes)
        .Action(
            "ChangeWear", +[](Self& self, const std::string& name) { self.ChangeWear(name); });
}

bool CharacterCustomizer::IsReady() const {
    const Ref<ProductDatabase> table = ProductDatabase::Instance();
    return table && table->IsReady();
}

// Loads the profile's look once the product table and the profile client are ready. With no
// client, playerProfile stays empty and the look set in content stands, but the look still counts
// as known. The final call matters for requests that arrived before the table was ready: they were
// stacked without being served.
Routine CharacterCustomizer::LoadPlayerLook() {
    co_await Until([this] { return IsReady(); });
    co_await Until([] { return !ProfileClient::Instance() || ProfileClient::Instance()->ReadyForAction(); });
    if (ProfileClient::Instance()) {
        playerProfile.emplace("Customization", playerCustomization);
        playerCustomization.LoadFromProfile(*playerProfile);
    }
    hasPlayerLook_ = true;
    ServeNextIfFree();
}

// Lets go of the bound nodes and the product record, but keeps the waiting requests and the player
// mode.
void CharacterCustomizer::OnSceneLoaded(const Scene&) {
    dresser_.ClearCharacter();
    dresser_.ClearCustomization();
}

void CharacterCustomizer::RequestCustomization(CustomizationSet& look, const Ref<Node>& character) {
    isFinished = false;
    DebugLog("Request For Customization received from " + NameOf(character));
    // Fills the gaps in the caller's own look, not just in the queued copy, so LoadCustomPlayer
    // can complete playerCustomization itself. If the table isn't ready yet, LoadCustomization
    // fills the queued copy later.
    if (IsReady()) CheckCharacter(look);
    characterStack.push_back({look, character});
    ServeNextIfFree();
}

void CharacterCustomizer::RequestCustomization(const std::string& customizationXML, const Ref<Node>& character) {
    CustomizationSet look;
    look.FromXML(customizationXML);
    RequestCustomization(look, character);
}

// Does nothing while a request is resting, while the player is being customised or before the
// table is ready, so callers may invoke it at any time.
void CharacterCustomizer::ServeNextIfFree() {
    if (characterStack.empty() || customPlayer || customizingCharacter || !IsReady()) return;
    customizingCharacter = true;
    Request request = std::move(characterStack.back());
    characterStack.pop_back();
    const std::string name = NameOf(request.character);
    DebugLog("Processing " + name);
    Guard("dressing", [&] { LoadCustomization(request.look, request.character); });
    // The rest starts even if the character could not be bound, so a bad request can't hold up
    // those behind it.
    rest_ = Start(Rest(name));
}

Routine CharacterCustomizer::Rest(std::string characterName) {
    co_await Seconds(TIMEBETWEENCHARACTERS);
    DebugLog("Request Processed for " + characterName);
    // The routine gives up its own handle first, because EndCustomization calls Stop on rest_ and
    // would otherwise aim it at the routine that is still running.
    rest_ = {};
    EndCustomization();
}

void CharacterCustomizer::EndCustomization() {
    rest_.Stop();
    customizingCharacter = false;
    dresser_.ClearCustomization();
    ServeNextIfFree();
    // ServeNextIfFree dresses before it returns, so an empty stack means that the last look is
    // already on, even if its rest has only begun. In player mode, waiting requests keep
    // isFinished false.
    if (characterStack.empty()) isFinished = true;
}

void CharacterCustomizer::LoadCustomization(CustomizationSet& look, const Ref<Node>& character) {
    if (!dresser_.SetupCharacter(character, false)) return;
    CheckCharacter(look);
    const auto wear = [this](const Ref<Node>& item) { dresser_.ChangeWear(ProductDatabase::GetBySceneObject(item)); };
    wear(look.bodywear);
    wear(look.eyes);
    wear(look.headwear);
    for (const Ref<Node>& item : look.facewear) wear(item);
    // Colours come after the wear, because SetColor paints the objects that are on the character
    // at that moment.
    dresser_.SetColor(look.headwearColor, look.bodyColor, look.eyesColor);
    dresser_.SetEyelashes(look.eyeLashes);
}

// Products are looked up here, unlike when a look is loaded, so that the record matches what the
// character wears before it is reverted. EndCustomization then cuts short any rest and moves the
// queue on.
void CharacterCustomizer::ResetCharacter(const Ref<Node>& character) {
    if (dresser_.SetupCharacter(character, true)) dresser_.RevertCharacter(true);
    EndCustomization();
}

void CharacterCustomizer::EnterPlayerMode() {
    // Must be set before EndCustomization, which would otherwise serve the next request and bind
    // the dresser to another character.
    customPlayer = true;
    // A request that ended later would wipe the record of what the player wears.
    if (customizingCharacter) EndCustomization();
}

// Binds the avatar without looking up what it wears; until an outfit is in the record,
// SaveCustomPlayer refuses to save.
void CharacterCustomizer::StartCustomPlayer() {
    EnterPlayerMode();
    dresser_.SetupCharacter(PlayerAvatar(), false);
}

void CharacterCustomizer::StartAndLoadCustomPlayer(CustomizationSet* look) {
    EnterPlayerMode();
    LoadCustomization(look ? *look : playerCustomization, PlayerAvatar());
}

// The save comes first because EndCustomization wipes the record it reads, and the flag drops
// before that call so that waiting requests can be served.
void CharacterCustomizer::StopCustomPlayer(bool save) {
    if (save) SaveCustomPlayer();
    customPlayer = false;
    EndCustomization();
}

void CharacterCustomizer::SaveCustomPlayer() {
    const CustomizationSet look = dresser_.ConvertProductsToCustomizationSet();
    // A record without an outfit is not a complete look, so both playerCustomization and the
    // profile keep their old values.
    if (!look.bodywear) return DebugLogError("Invalid customization detected, aborting");
    playerCustomization = look;
    if (playerProfile) look.StoreToProfile(*playerProfile);
}

void CharacterCustomizer::RevertChangesCustomPlayer() {
    // Stripping comes first, since loading a look doesn't take off a costume or face items that
    // are already on.
    dresser_.RevertCharacter(true);
    LoadCustomization(playerCustomization, PlayerAvatar());
}

void CharacterCustomizer::LoadCustomPlayer() {
    RequestCustomization(playerCustomization, PlayerAvatar());
}

void CharacterCustomizer::ChangeWear(const std::string& wearName) {
    dresser_.ChangeWear(ProductDatabase::Instance()->GetByName(wearName));
}

ProductEntry CharacterCustomizer::ChangeWear(int idx) {
    const ProductEntry product = ProductDatabase::Instance()->GetByIdx(idx);
    dresser_.ChangeWear(product);
    return product;
}

std::vector<std::string> CharacterCustomizer::GetAllWear(ProductType type) const {
    std::vector<std::string> names;
    if (!IsReady()) return names;
    for (const ProductEntry& product : ProductDatabase::Instance()->Entries()) {
        if (product && product.id->type == type) names.push_back(product.data->displayName);
    }
    return names;
}

// Starts from the default look and replaces only what the pack holds: a pack of one hat and one
// face item changes the headwear and face slot 0. Of several outfits the last wins, while face
// items beyond MAXFACEWEAR are dropped. An index that isn't a pack gives the default look.
CustomizationSet CharacterCustomizer::MakeCustomizationSetFromPack(int productIdx) const {
    CustomizationSet look = defaultCustomization;
    look.facewear.resize(MAXFACEWEAR);
    const Ref<ProductPack> pack = ProductDatabase::Instance()->GetByIdx(productIdx).Data<ProductPack>();
    if (!pack) return look;
    int faceSlot = 0;
    for (const Ref<Node>& item : pack->products) {
        const ProductEntry product = ProductDatabase::GetBySceneObject(item);
        const ProductType type = product ? product.id->type : ProductType::None;
        if (type == ProductType::Bodywear) look.bodywear = item;
        if (type == ProductType::Eyes) look.eyes = item;
        if (type == ProductType::Headwear) look.headwear = item;
        if (type == ProductType::Facewear && faceSlot < MAXFACEWEAR) look.facewear[faceSlot++] = item;
    }
    return look;
}

// An item boosts one stat at most: a Speed boost of 3 gives (0, 3). Anything that isn't wearable
// gives zero, so an outfit with Power 5 and a hat with Speed 3 add up to (5, 3).
Vec2 CharacterCustomizer::GetItemStatBoost(const ProductEntry& product) {
    const Ref<ProductWearable> item = product.Data<ProductWearable>();
    if (!item) return Vec2(0);
    return Vec2(item->boostType == ProductBoostType::Power ? item->boostAmount : 0,
                item->boostType == ProductBoostType::Speed ? item->boostAmount : 0);
}

Vec2 CharacterCustomizer::GetCustomizationSetStatBoost(const CustomizationSet& look) {
    return GetItemStatBoost(ProductDatabase::GetBySceneObject(look.bodywear)) +
           GetItemStatBoost(ProductDatabase::GetBySceneObject(look.headwear));
}

Vec2 CharacterCustomizer::GetCurrentStatBoost() const {
    return GetCustomizationSetStatBoost(dresser_.ConvertProductsToCustomizationSet());
}

}  // namespace hoplark
