#pragma once

#include <string>
#include <string_view>

namespace engine {

/// Code points of UTF-8 text; a malformed or truncated sequence reads as U+FFFD, one per byte,
/// so typing never loses the rest of a string.
std::u32string DecodeUtf8(std::string_view text);
std::string EncodeUtf8(std::u32string_view text);
/// Number of code points (what a character limit counts).
int Utf8Length(std::string_view text);

}  // namespace engine
