#pragma once

#include <filesystem>
#include <optional>

namespace hoplark {

/// What an independent reader of films makes of a file.
struct FilmFacts {
    int frames = 0;
    int width = 0;
    int height = 0;
    double seconds = 0;
};

/// Nothing if the reader cannot read it, or is not installed.
std::optional<FilmFacts> ProbeFilm(const std::filesystem::path& file);
/// Whether the reader is there at all.
bool CanProbeFilms();

}  // namespace hoplark
