#pragma once

#include <string>
#include <string_view>

namespace engine {

/// HMAC-SHA256 of `message` under `key`, as 64 lower-case hexadecimal digits. Pure; any thread.
std::string HmacSha256Hex(std::string_view key, std::string_view message);

/// Compares two texts in time that depends on their lengths only, so a signature check tells
/// nothing about how much of a guess was right.
bool SameSignature(std::string_view a, std::string_view b);

}  // namespace engine
