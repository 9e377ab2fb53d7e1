#pragma once

#include <string>
#include <vector>

#include "engine/time/date_time.h"

namespace pet {

/// A calendar day (day 1 to 31, month 1 to 12, year in full).
struct DateInput {
    int Day = 1;
    int Month = 1;
    int Year = 2000;
};

/// A promo code and the days it may be entered, both ends included.
struct CodeData {
    std::string Code;
    DateInput From;
    DateInput To;

    /// From <= the day of `date` <= To, compared as (year, month, day).
    bool Accepts(const engine::DateTime& date) const;
};

/// The promo codes, in the order they are tried.
struct CodeDataSO {
    std::vector<CodeData> CodeDatas;

    /// The codes of a JSON text: an array of {"Code", "From": {"Day", "Month", "Year"}, "To"}.
    /// Text that is not such an array gives no codes; an entry without a code, with a day that
    /// is not in the calendar, or whose code is a key the store holds for something else (its
    /// value is not an accepted code's "1") is logged and left out.
    static CodeDataSO FromJson(const std::string& text);
};

/// The setting that holds the promo codes, and its default.
inline constexpr const char* kPromoCodesSetting = "pet.promo_codes";
inline constexpr const char* kPromoCodesDefault =
    R"([{"Code":"CREWPET","From":{"Day":1,"Month":1,"Year":2024},)"
    R"("To":{"Day":31,"Month":12,"Year":2099}}])";

}  // namespace pet
