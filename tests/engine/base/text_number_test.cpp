/*
 * Feeds texts to the number and boolean readers and doubles to the rounding, and compares each
 * result with a value or with nothing. Failure is an empty optional, never a partial or wrapped
 * number.
 */
#include <gtest/gtest.h>

#include <clocale>
#include <cstdint>
#include <limits>
#include <optional>

#include "engine/base/text_number.h"

using namespace engine;

namespace {

TEST(TextNumber, IntegersReadWholeTextsOnly) {
    // Blanks around the number and one sign are accepted. 2147483648 is one more than the largest
    // int and is refused.
    const struct {
        const char* text;
        std::optional<int> value;
    } cases[] = {
        {"12", 12},
        {" -7 ", -7},
        {"+5", 5},
        {"", std::nullopt},
        {"  ", std::nullopt},
        {"1.5", std::nullopt},
        {"12abc", std::nullopt},
        {"++1", std::nullopt},
        {"+-1", std::nullopt},
        {"-", std::nullopt},
        {"2147483647", 2147483647},
        {"2147483648", std::nullopt},
        {"0x10", std::nullopt},
        {"1 2", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(ParseInteger<int>(c.text), c.value) << c.text;
    // The smallest value has no positive counterpart in 64 bits, so reading the digits first and
    // negating afterwards would overflow.
    EXPECT_EQ(ParseInteger<std::int64_t>("-9223372036854775808"),
              std::numeric_limits<std::int64_t>::min());
    EXPECT_EQ(ParseInteger<std::int16_t>("40000"), std::nullopt);
}

TEST(TextNumber, RealsUseThePointWhateverTheLocale) {
    // A locale with a decimal comma must not change what a cell means.
    const char* previous = std::setlocale(LC_NUMERIC, nullptr);
    // Copied, because a later setlocale call may overwrite the text that the returned pointer
    // refers to.
    std::string saved = previous ? previous : "C";
    // Where this locale is not installed the call changes nothing, and the checks run under the
    // current one.
    std::setlocale(LC_NUMERIC, "de_DE.UTF-8");
    EXPECT_EQ(ParseFloat("2.5"), 2.5f);
    EXPECT_EQ(ParseDouble(" -1e3 "), -1000.0);
    EXPECT_EQ(ParseFloat("2,5"), std::nullopt);
    // Beyond the largest float, about 3.4e38, so it is refused instead of becoming infinity.
    EXPECT_EQ(ParseFloat("1e99"), std::nullopt);
    EXPECT_EQ(ParseFloat("."), std::nullopt);
    EXPECT_EQ(ParseFloat(""), std::nullopt);
    std::setlocale(LC_NUMERIC, saved.c_str());
}

TEST(TextNumber, BooleansInAnyCase) {
    EXPECT_EQ(ParseBool("true"), true);
    EXPECT_EQ(ParseBool(" FaLsE "), false);
    EXPECT_EQ(ParseBool("TRUE"), true);
    EXPECT_EQ(ParseBool("1"), std::nullopt);
    EXPECT_EQ(ParseBool("yes"), std::nullopt);
    EXPECT_EQ(ParseBool("truex"), std::nullopt);
}

TEST(TextNumber, RoundingHalvesToEven) {
    // The range applies to the rounded result: 2147483647.4 rounds down and fits, while
    // 2147483647.5 goes to the even 2147483648 and does not. At the other end -2147483648.5 goes
    // to the even -2147483648, which still fits.
    const struct {
        double in;
        std::optional<int> out;
    } cases[] = {{2.5, 2},
                 {3.5, 4},
                 {2.6, 3},
                 {-2.5, -2},
                 {-3.5, -4},
                 {0.49, 0},
                 {-0.5, 0},
                 {2147483647.4, 2147483647},
                 {2147483647.5, std::nullopt},
                 {-2147483648.5, -2147483648},
                 {1e300, std::nullopt},
                 {std::numeric_limits<double>::quiet_NaN(), std::nullopt},
                 {std::numeric_limits<double>::infinity(), std::nullopt}};
    for (const auto& c : cases) EXPECT_EQ(RoundHalfEven<int>(c.in), c.out) << c.in;
    EXPECT_EQ(RoundHalfEven<std::int64_t>(9.3e18), std::nullopt);
    EXPECT_EQ(RoundHalfEven<std::int16_t>(32767.4), 32767);
}

}  // namespace
