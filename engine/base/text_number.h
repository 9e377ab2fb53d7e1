#pragma once

#include <charconv>
#include <cstdint>
#include <limits>
#include <optional>
#include <string_view>
#include <type_traits>

// Text to number in the invariant format, whatever the process locale: decimal digits with an
// optional sign, "." as the decimal point, no grouping. Leading and trailing blanks are allowed;
// anything else left over makes the whole text unreadable. Pure functions, any thread.

namespace engine {

/// `text` without leading and trailing blanks (space, tab, CR, LF, vertical tab, form feed).
std::string_view TrimBlanks(std::string_view text);

/// The integer written in `text`, or empty when it is not one or does not fit in `I`.
template <class I>
std::optional<I> ParseInteger(std::string_view text) {
    static_assert(std::is_integral_v<I> && !std::is_same_v<I, bool>);
    text = TrimBlanks(text);
    bool had = !text.empty() && text.front() == '+';
    if (had) text.remove_prefix(1);
    if (text.empty() || text.front() == '+' || (had && text.front() == '-')) return std::nullopt;
    I value{};
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

/// The number written in `text` ("2.5", "-1e3", "inf", "nan"), or empty. Out-of-range values are
/// refused rather than turned into infinities.
std::optional<float> ParseFloat(std::string_view text);
std::optional<double> ParseDouble(std::string_view text);

/// "true" or "false" in any letter case (blanks around allowed), or empty.
std::optional<bool> ParseBool(std::string_view text);

/// `value` rounded to a whole number, halves to even; not-a-number and infinities pass through.
double RoundHalfEvenDouble(double value);

/// `value` rounded to the nearest integer of `I`, halves to the even neighbour (2.5 gives 2, 3.5
/// gives 4); empty when it is not finite or lies outside `I`.
template <class I>
std::optional<I> RoundHalfEven(double value) {
    static_assert(std::is_integral_v<I>);
    double rounded = RoundHalfEvenDouble(value);
    // The limits as doubles: the low one is exact, the high one is the first value past the top.
    constexpr double low = static_cast<double>(std::numeric_limits<I>::min());
    constexpr double high = static_cast<double>(std::numeric_limits<I>::max()) + 1.0;
    if (!(rounded >= low && rounded < high)) return std::nullopt;
    return static_cast<I>(rounded);
}

}  // namespace engine
