/*
 * Holds the game's pause switch, a network check and conversions between text, dates and short
 * amounts. The text parsers share one digit reader that signals bad input with -1, which Format
 * turns into its error text and ConvertStringTime into an empty result. ConvertKMT cuts an amount
 * in 64-bit integers before printing it, so the printed digit is not rounded up.
 */
#include "games/box_sort/template/utility_game.h"

#include <cmath>
#include <cstdint>
#include <limits>

#include <fmt/format.h>

#include "engine/object/time.h"
#include "engine/platform/reachability.h"

namespace game_template {

namespace {

constexpr const char* kFormatError = "Error Content!";

// Reads the decimal digits of text[from, to); -1 when one is not a digit.
int ReadDigits(std::string_view text, std::size_t from, std::size_t to) {
    // Callers pass at most six digits, so the value cannot overflow an int.
    int value = 0;
    for (std::size_t i = from; i < to; ++i) {
        if (text[i] < '0' || text[i] > '9') return -1;
        value = value * 10 + (text[i] - '0');
    }
    return value;
}

// The float truncated toward zero into 64 bits, held at the type's limits (a float beyond them,
// or NaN, would be undefined to convert).
std::int64_t TruncateClamped(float value) {
    if (std::isnan(value)) return 0;
    constexpr float kLimit = 9.2233720368547758e18f;  // 2^63, the first float past the range
    // The comparison includes equality because 2^63 itself is already one past the largest 64-bit
    // integer.
    if (value >= kLimit) return std::numeric_limits<std::int64_t>::max();
    if (value <= -kLimit) return std::numeric_limits<std::int64_t>::min();
    return static_cast<std::int64_t>(value);
}

// "0.#": one decimal digit, dropped when it is 0.
std::string OneDecimal(float value) {
    std::string text = fmt::format("{:.1f}", value);
    if (text.size() >= 2 && text.compare(text.size() - 2, 2, ".0") == 0)
        text.resize(text.size() - 2);
    return text;
}

}  // namespace

void UtilityGame::PauseGame() {
    engine::Time::SetTimeScale(0);
    IsGamePause = true;
}

void UtilityGame::UnPauseGame() {
    // The scale becomes 1 whatever it was before the pause, and one call ends any number of
    // pauses.
    engine::Time::SetTimeScale(1);
    IsGamePause = false;
}

bool UtilityGame::IsNoneConnectInternet() {
    return engine::Network::internetReachability() == engine::NetworkReachability::NotReachable;
}

std::string UtilityGame::Format(std::string_view format, const std::vector<std::string>& args) {
    std::string out;
    for (std::size_t i = 0; i < format.size(); ++i) {
        const char c = format[i];
        // The brace that closes an item never arrives here, as the loop jumps past it; a single
        // one found here is therefore unmatched.
        if (c == '}') {
            if (i + 1 < format.size() && format[i + 1] == '}') {
                out += '}';
                ++i;
                continue;
            }
            return kFormatError;
        }
        if (c != '{') {
            out += c;
            continue;
        }
        if (i + 1 < format.size() && format[i + 1] == '{') {
            out += '{';
            ++i;
            continue;
        }
        const std::size_t close = format.find('}', i);
        if (close == std::string_view::npos) return kFormatError;
        std::string_view item = format.substr(i + 1, close - i - 1);
        // The format part goes first, so a comma inside it is not taken for a width: "0:#,0"
        // leaves just "0".
        if (const std::size_t colon = item.find(':'); colon != std::string_view::npos)
            item = item.substr(0, colon);
        std::string_view indexText = item, widthText;
        if (const std::size_t comma = item.find(','); comma != std::string_view::npos) {
            indexText = item.substr(0, comma);
            widthText = item.substr(comma + 1);
        }
        auto trim = [](std::string_view v) {
            while (!v.empty() && v.front() == ' ') v.remove_prefix(1);
            while (!v.empty() && v.back() == ' ') v.remove_suffix(1);
            return v;
        };
        indexText = trim(indexText);
        widthText = trim(widthText);
        // The length limit keeps the number within an int before it is read.
        if (indexText.empty() || indexText.size() > 6) return kFormatError;
        const int index = ReadDigits(indexText, 0, indexText.size());
        if (index < 0 || static_cast<std::size_t>(index) >= args.size()) return kFormatError;
        int width = 0;
        if (!widthText.empty()) {
            const bool left = widthText.front() == '-';
            std::string_view digits = left ? widthText.substr(1) : widthText;
            if (digits.empty() || digits.size() > 6) return kFormatError;
            width = ReadDigits(digits, 0, digits.size());
            if (width < 0) return kFormatError;
            if (left) width = -width;
        }
        const std::string& arg = args[static_cast<std::size_t>(index)];
        // Sizes are unsigned, so they are compared before subtracting; an argument longer than the
        // width is kept whole with no padding. For "{0,-5}" and "ab", the width is -5 and three
        // spaces follow the text.
        const std::size_t pad = static_cast<std::size_t>(std::abs(width)) > arg.size()
                                    ? static_cast<std::size_t>(std::abs(width)) - arg.size()
                                    : 0;
        if (width > 0) out.append(pad, ' ');
        out += arg;
        if (width < 0) out.append(pad, ' ');
        i = close;
    }
    return out;
}

std::optional<engine::DateTime> UtilityGame::ConvertStringTime(std::string_view time) {
    // Checked before reading, because the fixed positions below index the text without a bounds
    // check.
    if (time.size() != 14) return std::nullopt;
    const int parts[] = {ReadDigits(time, 0, 4),   ReadDigits(time, 4, 6),
                         ReadDigits(time, 6, 8),   ReadDigits(time, 8, 10),
                         ReadDigits(time, 10, 12), ReadDigits(time, 12, 14)};
    // ReadDigits gives -1 for a part with a non-digit; ranges such as month 13 are left to
    // TryFromParts.
    for (int p : parts)
        if (p < 0) return std::nullopt;
    return engine::DateTime::TryFromParts(parts[0], parts[1], parts[2], parts[3], parts[4],
                                          parts[5]);
}

std::string UtilityGame::ConvertKMT(float num) {
    struct Step {
        float below;
        float cut;  // the amount kept whole: one tenth of the unit
        float unit;
        const char* suffix;
    };
    static constexpr Step kSteps[] = {
        {1e6f, 1e2f, 1e3f, "K"},
        {1e9f, 1e5f, 1e6f, "M"},
        {1e12f, 1e8f, 1e9f, "B"},
        {std::numeric_limits<float>::infinity(), 1e11f, 1e12f, "T"},
    };
    // Written as a negation so that NaN also takes the plain path, along with every negative
    // amount.
    if (!(num >= 1e4f)) return fmt::format("{}", num);
    for (const Step& step : kSteps) {
        // The steps rise, so the first limit above the amount picks the unit. The suffix test
        // catches infinity, which is not below the last limit.
        if (num < step.below || step.suffix[0] == 'T') {
            // Cutting to a tenth of the unit first stops the one-decimal print from rounding up:
            // 999999 / 100 is cut to 9999, giving 999900 and "999.9K" instead of "1000K".
            const float kept = static_cast<float>(TruncateClamped(num / step.cut)) * step.cut;
            return OneDecimal(kept / step.unit) + step.suffix;
        }
    }
    return fmt::format("{}", num);
}

}  // namespace game_template
