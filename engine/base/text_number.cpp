/*
 * Reads numbers and booleans from text and rounds doubles. The float and double readers share one
 * template, which trims blanks, deals with a plus sign and leaves the digits to `std::from_chars`,
 * so the locale plays no part. Unreadable text comes back as an empty optional.
 */
#include "engine/base/text_number.h"

#include <cctype>
#include <cmath>

namespace engine {

namespace {

bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f';
}

template <class F>
std::optional<F> ParseReal(std::string_view text) {
    text = TrimBlanks(text);
    bool had = !text.empty() && text.front() == '+';
    if (had) text.remove_prefix(1);
    // `std::from_chars` accepts a minus but no plus, so one plus was removed above; without this
    // test "+-5" would read as -5.
    if (text.empty() || text.front() == '+' || (had && text.front() == '-')) return std::nullopt;
    F value{};
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Reading stops at the first character that does not fit, so "2.5x" ends early and is refused
    // whole.
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

}  // namespace

std::string_view TrimBlanks(std::string_view text) {
    while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
    return text;
}

std::optional<float> ParseFloat(std::string_view text) {
    return ParseReal<float>(text);
}

std::optional<double> ParseDouble(std::string_view text) {
    return ParseReal<double>(text);
}

std::optional<bool> ParseBool(std::string_view text) {
    text = TrimBlanks(text);
    auto equals = [&](std::string_view word) {
        if (text.size() != word.size()) return false;
        for (std::size_t i = 0; i < word.size(); ++i)
            if (std::tolower(static_cast<unsigned char>(text[i])) != word[i]) return false;
        return true;
    };
    if (equals("true")) return true;
    if (equals("false")) return false;
    return std::nullopt;
}

double RoundHalfEvenDouble(double value) {
    if (!std::isfinite(value)) return value;
    double floor = std::floor(value);
    double fraction = value - floor;
    if (fraction > 0.5) return floor + 1.0;
    if (fraction < 0.5) return floor;
    // An exact half: -2.5 has floor -3, which is odd, so it goes up to -2.
    return std::fmod(floor, 2.0) == 0.0 ? floor : floor + 1.0;
}

}  // namespace engine
