#include "backend/web/Welcome.h"

#include "backend/web/WebLayer.h"
#include "platform/Json.h"

namespace hoplark {

void Welcome::RequestWelcome() {
    try {
        ReadWelcomeJSON(Json::Parse(web_.WebGet("/welcome")));
        hasBeenWelcomed = true;
    } catch (const std::exception& error) {
        log_.Warning(error.what());
    }
}

GeoIP Welcome::Position() const {
    const std::scoped_lock lock(mutex_);
    return position_;
}

void Welcome::ReadWelcomeJSON(const Json& welcome) {
    if (!welcome.IsObject()) throw JsonError("The welcome is no object");
    if (welcome.Has("hosts") && !welcome["hosts"].IsArray()) throw JsonError("The welcome's hosts are no list");
    if (welcome.Has("geoip") && !welcome["geoip"].IsObject()) throw JsonError("The welcome's place is no object");
    std::vector<std::string> hosts;
    for (const Json& host : welcome["hosts"].Items()) hosts.push_back(host["url"].AsText());
    web_.hosts.Replace(hosts);

    const Json& geoip = welcome["geoip"];
    const std::scoped_lock lock(mutex_);
    if (geoip.Has("latitude") && geoip.Has("longitude")) {
        position_.Latitude = geoip["latitude"].AsFloat();
        position_.Longitude = geoip["longitude"].AsFloat();
        position_.HasGeoIP = true;
    }
    if (const std::string& country = geoip["country_code"].AsText(); country.size() == 2) {
        position_.Country = country;
        position_.HasGeoIPCountry = true;
    }
}

}  // namespace hoplark
