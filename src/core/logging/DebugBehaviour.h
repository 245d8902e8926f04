#pragma once

#include <exception>
#include <string>
#include <string_view>

#include "engine/scene/Component.h"

namespace hoplark {

/// The base of most of the game's components: it logs under the name of the class, and chatters only while its debug
/// switch is on. The logging may be used from any thread.
class DebugBehaviour : public Component {
public:
    static void Describe(Schema<DebugBehaviour>& type);

    virtual bool ShowDebug() const { return _showDebug; }
    virtual void SetShowDebug(bool show) { _showDebug = show; }

    /// Written only while the debug switch is on.
    void DebugLog(std::string_view message) const;
    void DebugLogWarning(std::string_view message) const;
    void DebugLogError(std::string_view message) const;
    /// `context` is the node that the exception is about, if any; give one on the main thread only.
    void DebugLogException(const std::exception& exception, const Ref<Node>& context = {}) const;
    /// Throws std::logic_error when the condition is false.
    void Assert(bool condition, std::string_view message = {}) const;

private:
    std::string Prefixed(std::string_view message) const;

    bool _showDebug = false;
};

}  // namespace hoplark
