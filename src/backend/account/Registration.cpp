#include "backend/account/Registration.h"

#include "backend/worker/ProfileParts.h"
#include "core/files/LoadStoreUtilities.h"
#include "platform/Strings.h"

namespace hoplark {
namespace {

/// Nothing for a missing or damaged record; throws if the disk fails.
std::optional<DeviceRecord> LoadRecord(const Files::Path& file) {
    if (!Files::Exists(file)) return std::nullopt;
    return DeviceRecord::ReadDeviceJSON(Json::TryParse(LoadStoreUtilities::LoadString(file)).value_or(Json()));
}

}  // namespace

void Registration::UseSignIn(AuthSource source, std::string token) {
    registrationSource_ = source;
    registrationToken_ = std::move(token);
}

void Registration::ResumeFromDisk() {
    ProcessTransfer();
    if (!registered_ && !unsaved_) ReadDeviceCache();
}

void Registration::ProcessTransfer() {
    const Files::Path file = parts_.files.TransferPath();
    if (!Files::Exists(file)) return;
    parts_.log.Info("Processing profile transfer");
    const auto record = LoadRecord(file);
    if (record) {
        ReplaceProfile(*record);
        unsaved_.reset();
    } else {
        parts_.log.Error("The transfer record is invalid: keeping this device's profile");
    }
    // Until the record is gone the next start takes it over again, so nothing may be played on the profile before.
    Files::Remove(file);
    registered_ = record.has_value();
}

void Registration::ReadDeviceCache() {
    const Files::Path file = parts_.files.DevicePath();
    const auto record = LoadRecord(file);
    if (!record) {
        // Registering puts it aside with the rest of the old profile's files, once a new record is in hand.
        if (Files::Exists(file)) parts_.log.Error("The device record cannot be read: this device registers anew");
        return;
    }
    parts_.credentials.SetRecord(*record);
    parts_.transactions.ReadTransactionCounterCache();
    registered_ = true;
    parts_.log.Debug("Use cached profile");
}

void Registration::CreateProfileWeb() {
    try {
        if (!unsaved_) unsaved_ = RequestProfile();
        ReplaceProfile(*unsaved_);
        unsaved_.reset();
        UseSignIn(AuthSource::None, {});
        registered_ = true;
    } catch (const std::exception& error) {
        parts_.log.Error(error.what());
        parts_.log.Debug("Profile creation failed");
        parts_.status.registrationFailed = true;
        parts_.status.requireNetwork = true;
    }
}

DeviceRecord Registration::RequestProfile() {
    parts_.log.Debug("Create new profile online");
    const std::string reply = registrationSource_ == AuthSource::None
                                  ? parts_.web.WebPost("/profile/create?" + deviceQuery_)
                                  : parts_.web.WebPost(fmt::format("/profile/auth?source={}&{}",
                                                                   static_cast<int>(registrationSource_), deviceQuery_),
                                                       Json::Object({{"data", registrationToken_}}).Write());
    const auto record = DeviceRecord::ReadDeviceJSON(Json::Parse(reply));
    if (!record) throw JsonError("The backend did not answer with a device record");
    return *record;
}

void Registration::ReplaceProfile(const DeviceRecord& record) {
    parts_.files.WipeCache();
    parts_.variables.VariablesReset();
    parts_.varoint.InitVaroint();
    parts_.credentials.SetRecord(record);
    parts_.transactions.BeginProfile(record.counter);
    WriteDeviceCache(record);
}

void Registration::WriteDeviceCache(const DeviceRecord& record) {
    parts_.log.Debug("Save device key to disk");
    LoadStoreUtilities::StoreString(parts_.files.DevicePath(), record.FileText(), Files::Access::OwnerOnly);
}

void Registration::RenewToken() {
    if (parts_.credentials.HasTokenValidAt(parts_.clock.UnixMs())) return;
    parts_.credentials.DropToken();
    parts_.status.networkState = ProfileClientState::Loading;
    try {
        ReadTokenWeb();
    } catch (const std::exception&) {
        parts_.log.Warning("Request token failed");
    }
}

void Registration::ReadTokenWeb() {
    parts_.log.Debug("Request token from web");
    const Json reply = Json::Parse(parts_.web.WebGet("/profile/token?" + parts_.credentials.KeyQuery()));
    const auto expire = Strings::Parse<uint64_t>(reply["expire"].AsText());
    if (!expire || reply["token"].AsText().empty()) throw JsonError("The backend did not answer with a token");
    if (*expire < static_cast<uint64_t>(parts_.clock.UnixMs())) return parts_.log.Warning("Auth token already expired");
    parts_.credentials.SetToken(reply["token"].AsText(), *expire);
}

}  // namespace hoplark
