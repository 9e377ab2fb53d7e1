#pragma once

#include <string>

namespace engine {

/// A sound asset as the scene builders name it: nothing is decoded, only its length counts.
/// An empty name means no clip.
struct AudioClip {
    std::string name;
    float length = 0;  // seconds

    AudioClip() = default;
    AudioClip(std::string name_, float length_) : name(std::move(name_)), length(length_) {}

    explicit operator bool() const { return !name.empty(); }
    friend bool operator==(const AudioClip&, const AudioClip&) = default;
};

}  // namespace engine
