#pragma once

#include <utility>

namespace hoplark {

/// Owns one object of the graphics driver, such as a buffer or a texture.
class GlName {
public:
    using Create = void (*)(int, unsigned*);
    using Release = void (*)(int, const unsigned*);

    GlName() = default;
    GlName(Create create, Release release) : release_(release) { create(1, &name_); }
    GlName(GlName&& other) noexcept { *this = std::move(other); }
    GlName& operator=(GlName&& other) noexcept {
        std::swap(name_, other.name_);
        std::swap(release_, other.release_);
        return *this;
    }
    ~GlName() {
        if (name_) release_(1, &name_);
    }

    operator unsigned() const { return name_; }

private:
    unsigned name_ = 0;
    Release release_ = nullptr;
};

}  // namespace hoplark
