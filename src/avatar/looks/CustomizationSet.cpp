/*
 * Converts a look between product templates and the text forms it travels in: designers' XML,
 * backend JSON and the profile's variables. XML names products by their scene object's name, while
 * JSON and the profile hold ids, so the two kinds of text cannot be swapped. Stored colours go
 * through a reader that tolerates bad text; designers' colours do not. The facewear readers leave
 * exactly `FacewearMax` slots, and the writers cope with a list of another length.
 */
#include "avatar/looks/CustomizationSet.h"

#include "avatar/looks/CustomizationProfile.h"
#include "core/text/HexColor.h"
#include "core/text/XML.h"
#include "economy/products/ProductDatabase.h"
#include "platform/Log.h"

namespace hoplark {
namespace {

std::string IdOf(const Ref<Node>& product) {
    return ProductDatabase::GetIdBySceneObject(product);
}

Ref<Node> ItemNamed(const std::string& name) {
    return ProductDatabase::Instance()->GetSceneObjectByName(name);
}

Ref<Node> StoredItem(const std::string& idOrIdx) {
    return ProductDatabase::Instance()->GetSceneObjectByIdOrIdx(idOrIdx);
}

// Catches the parse failure here, so that one bad colour in stored data costs only that colour and
// the rest of the look is still read.
Color StoredColor(const std::string& text) {
    try {
        return HexColor::HexToColor(text);
    } catch (const std::invalid_argument&) {
        Log::Error("The colour '{}' of a look is not hexadecimal", text);
        return Color::White();
    }
}

// Shared by FromJSON and ToJSON, so both agree on the key: slot 0 is "facewear:0". The profile's
// variables spell theirs with a capital F.
std::string FacewearKey(int slot) {
    return "facewear:" + std::to_string(slot);
}

}  // namespace

void CustomizationSet::Describe(Schema<CustomizationSet>& type) {
    type.Field("bodywear", &CustomizationSet::bodywear)
        .Field("headwear", &CustomizationSet::headwear)
        .Field("facewear", &CustomizationSet::facewear)
        .Field("eyes", &CustomizationSet::eyes)
        .Field("headwearColor", &CustomizationSet::headwearColor)
        .Field("bodyColor", &CustomizationSet::bodyColor)
        .Field("eyesColor", &CustomizationSet::eyesColor)
        .Field("eyeLashes", &CustomizationSet::eyeLashes);
}

void CustomizationSet::FromXML(const std::string& customization) {
    const auto value = [&](std::string_view tag) { return XML::GetValue(tag, customization); };
    // Drops the items of an earlier look and fixes the length, which the loop over the slots below
    // relies on.
    facewear.assign(FacewearMax, nullptr);
    bodywear = ItemNamed(value("Bodywear"));
    eyes = ItemNamed(value("Eyes"));
    headwear = ItemNamed(value("Headwear"));
    headwearColor = HexColor::HexToColor(value("HeadwearColor"));
    bodyColor = HexColor::HexToColor(value("BodyColor"));
    // The facewear slots share one tag name, so a search of the unchanged text would find the same
    // element each time. The reader gets a private copy by pointer to work through, and
    // `customization` stays whole for the tags read after it.
    std::string unread = customization;
    for (Ref<Node>& item : facewear) item = ItemNamed(XML::GetValue("Facewear", &unread));
    eyesColor = HexColor::HexToColor(value("EyesColor"));
    eyeLashes = value("EyeLashes") == "1";
}

void CustomizationSet::FromJSON(const Json& json) {
    bodywear = StoredItem(json["bodywear"].AsText());
    headwear = StoredItem(json["headwear"].AsText());
    facewear.resize(FacewearMax);
    for (int slot = 0; slot < FacewearMax; ++slot) facewear[slot] = StoredItem(json[FacewearKey(slot)].AsText());
    eyes = StoredItem(json["eyes"].AsText());
    headwearColor = StoredColor(json["headwearColor"].AsText());
    bodyColor = StoredColor(json["bodyColor"].AsText());
    eyesColor = StoredColor(json["eyesColor"].AsText());
    eyeLashes = json["eyeLashes"].AsInt() != 0;
}

Json CustomizationSet::ToJSON() const {
    Json json = Json::Object({{"bodywear", IdOf(bodywear)}, {"headwear", IdOf(headwear)}});
    // Stops at the shorter of the two lengths: a list of two items writes only slots 0 and 1, and
    // a list of six writes slots 0 to 3.
    for (int slot = 0; slot < FacewearMax && slot < std::ssize(facewear); ++slot) {
        json.Set(FacewearKey(slot), IdOf(facewear[slot]));
    }
    return json.Set("eyes", IdOf(eyes))
        .Set("headwearColor", HexColor::ColorToHex(headwearColor))
        .Set("bodyColor", HexColor::ColorToHex(bodyColor))
        .Set("eyesColor", HexColor::ColorToHex(eyesColor))
        .Set("eyeLashes", eyeLashes ? "1" : "0");
}

void CustomizationSet::LoadFromProfile(const CustomizationProfile& profile) {
    bodywear = StoredItem(profile.bodywear->asString());
    headwear = StoredItem(profile.headwear->asString());
    facewear.resize(FacewearMax);
    for (int slot = 0; slot < FacewearMax; ++slot) facewear[slot] = StoredItem(profile.facewear[slot]->asString());
    eyes = StoredItem(profile.eyes->asString());
    headwearColor = StoredColor(profile.headwearColor->asString());
    bodyColor = StoredColor(profile.bodyColor->asString());
    eyesColor = StoredColor(profile.eyesColor->asString());
    eyeLashes = profile.eyeLashes->asBool();
}

void CustomizationSet::StoreToProfile(const CustomizationProfile& profile) const {
    profile.bodywear->SetString(IdOf(bodywear));
    profile.headwear->SetString(IdOf(headwear));
    // Writes all the slots, even those the list does not reach, so that facewear from a previously
    // stored look does not linger in the profile.
    for (int slot = 0; slot < FacewearMax; ++slot) profile.facewear[slot]->SetString(IdOf(FacewearAt(slot)));
    profile.eyes->SetString(IdOf(eyes));
    profile.headwearColor->SetColor(headwearColor);
    profile.bodyColor->SetColor(bodyColor);
    profile.eyesColor->SetColor(eyesColor);
    profile.eyeLashes->SetBool(eyeLashes);
}

}  // namespace hoplark
