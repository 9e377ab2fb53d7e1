/*
 * Converts between colours and their HTML texts. Parsing takes one of two paths, chosen by the
 * first character: a hash sign leads to the digits, anything else to the name table. Writing
 * clamps and rounds each channel to a byte and prints it as two hexadecimal digits.
 */
#include "engine/base/color_utility.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <optional>

#include <fmt/format.h>

namespace engine {
namespace {

// `rgb` packs red, green and blue from the high byte down: orange, 0xFFA500, is 255, 165, 0.
struct Named {
    std::string_view name;
    std::uint32_t rgb;
};

// The colour keywords of the web's basic palette and a few common extras.
constexpr std::array<Named, 23> kNames = {{
    {"aqua", 0x00FFFF},    {"black", 0x000000},    {"blue", 0x0000FF},      {"brown", 0xA52A2A},
    {"cyan", 0x00FFFF},    {"darkblue", 0x00008B}, {"fuchsia", 0xFF00FF},   {"gray", 0x808080},
    {"green", 0x008000},   {"grey", 0x808080},     {"lightblue", 0xADD8E6}, {"lime", 0x00FF00},
    {"magenta", 0xFF00FF}, {"maroon", 0x800000},   {"navy", 0x000080},      {"olive", 0x808000},
    {"orange", 0xFFA500},  {"purple", 0x800080},   {"red", 0xFF0000},       {"silver", 0xC0C0C0},
    {"teal", 0x008080},    {"white", 0xFFFFFF},    {"yellow", 0xFFFF00},
}};

// An empty result marks a bad character, since 0 is itself a valid digit.
std::optional<int> HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return std::nullopt;
}

// Changes ASCII letters only, so matching does not depend on the locale.
char Lower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool SameLetters(std::string_view a, std::string_view b) {
    // Comparing lengths first keeps "blu" from matching "blue" and keeps the index within both
    // texts.
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (Lower(a[i]) != Lower(b[i])) return false;
    return true;
}

Color FromBytes(int r, int g, int b, int a) {
    return Color::FromRGB(r, g, b, a);
}

int Byte(float channel) {
    float c = channel < 0 ? 0 : channel > 1 ? 1 : channel;
    // Rounds to the nearest byte, so 0.5 becomes 128 where truncation would give 127.
    return static_cast<int>(std::lround(c * 255.0f));
}

}  // namespace

bool ColorUtility::TryParseHtmlString(std::string_view text, Color& color) {
    if (text.empty()) return false;
    if (text[0] != '#') {
        for (const Named& n : kNames) {
            if (!SameLetters(text, n.name)) continue;
            color = FromBytes((n.rgb >> 16) & 0xFF, (n.rgb >> 8) & 0xFF, n.rgb & 0xFF, 255);
            return true;
        }
        return false;
    }
    std::string_view digits = text.substr(1);
    const std::size_t n = digits.size();
    // This check also keeps the digits within the eight slots of `values`.
    if (n != 3 && n != 4 && n != 6 && n != 8) return false;
    int values[8] = {0};
    for (std::size_t i = 0; i < n; ++i) {
        auto d = HexDigit(digits[i]);
        if (!d) return false;
        values[i] = *d;
    }
    // Alpha starts opaque and is overwritten only by the forms with 4 or 8 digits.
    int channels[4] = {0, 0, 0, 255};
    const bool shortForm = n <= 4;
    const std::size_t count = shortForm ? n : n / 2;
    // Times 17 doubles a digit: 8 becomes 0x88, or 136, and F becomes 255. The long form joins
    // pairs, so "A5" gives 10 * 16 + 5 = 165.
    for (std::size_t c = 0; c < count; ++c)
        channels[c] = shortForm ? values[c] * 17 : values[2 * c] * 16 + values[2 * c + 1];
    // `color` is written only here, after every digit has been accepted, so a failure leaves it
    // untouched.
    color = FromBytes(channels[0], channels[1], channels[2], channels[3]);
    return true;
}

// The text has no hash sign, so one must be put in front before `TryParseHtmlString` can read it
// back. Padding to two digits keeps the length at six: 5 prints as "05".
std::string ColorUtility::ToHtmlStringRGB(const Color& color) {
    return fmt::format("{:02X}{:02X}{:02X}", Byte(color.r), Byte(color.g), Byte(color.b));
}

std::string ColorUtility::ToHtmlStringRGBA(const Color& color) {
    return ToHtmlStringRGB(color) + fmt::format("{:02X}", Byte(color.a));
}

}  // namespace engine
