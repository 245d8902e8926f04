#include "backend/SurveyClient.h"

#include "backend/ProfileClient.h"
#include "backend/web/WebUtilities.h"

namespace hoplark {

void SurveyClient::Submit(std::string_view name, const Json& data) {
    ProfileClient::Instance()->PushTransaction(
        "/survey/submit",
        fmt::format("name={}&data={}", WebUtilities::UrlEncode(name), WebUtilities::UrlEncode(data.Write())));
}

}  // namespace hoplark
