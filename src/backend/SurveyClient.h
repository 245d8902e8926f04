#pragma once

#include "core/singletons/SceneSingleton.h"

namespace hoplark {

class Json;

/// Hands a player's answers to a survey to the backend.
class SurveyClient : public SceneSingleton<SurveyClient> {
public:
    void Submit(std::string_view name, const Json& data);
};

}  // namespace hoplark
