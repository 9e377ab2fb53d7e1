/*
 * Reads promo codes from JSON and tests dates against their windows. `FromJson` judges each entry
 * by itself, so a bad one is logged and skipped while the others are kept in their order.
 */
#include "games/pet/codes/code_data.h"

#include <tuple>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/base/log.h"
#include "engine/store/player_prefs.h"

namespace pet {

using namespace engine;

namespace {

// Year comes first so that tuples compare in calendar order: (2024, 12, 31) is before (2025, 1,
// 1).
std::tuple<int, int, int> Day(const DateInput& d) {
    return {d.Year, d.Month, d.Day};
}

// `out` is already overwritten when the calendar refuses the day, for example 30 February; the
// caller then drops the whole entry.
bool ReadDay(const nlohmann::json& j, DateInput& out) {
    if (!j.is_object()) return false;
    for (const char* field : {"Day", "Month", "Year"})
        if (!j.contains(field) || !j[field].is_number_integer()) return false;
    out = {j["Day"].get<int>(), j["Month"].get<int>(), j["Year"].get<int>()};
    return DateTime::TryFromParts(out.Year, out.Month, out.Day).has_value();
}

}  // namespace

bool CodeData::Accepts(const DateTime& date) const {
    // The time of day is left out, so the last day counts up to its end.
    const std::tuple<int, int, int> today{date.Year(), date.Month(), date.Day()};
    return Day(From) <= today && today <= Day(To);
}

CodeDataSO CodeDataSO::FromJson(const std::string& text) {
    CodeDataSO codes;
    // The false turns parse exceptions off: malformed text gives a discarded value, which is not
    // an array and takes the error path below.
    nlohmann::json all = nlohmann::json::parse(text, nullptr, false);
    if (!all.is_array()) {
        Log::Error("[CodeDataSO] the promo codes are not a list of codes: none is accepted");
        return codes;
    }
    for (const nlohmann::json& entry : all) {
        CodeData code;
        const bool hasCode = entry.is_object() && entry.contains("Code") &&
                             entry["Code"].is_string() && !entry["Code"].get<std::string>().empty();
        if (hasCode) code.Code = entry["Code"].get<std::string>();
        std::string why;
        // This test must come first, as `value` throws on anything but an object. A missing day
        // arrives as null, which `ReadDay` refuses.
        if (!hasCode)
            why = "has no code";
        else if (!ReadDay(entry.value("From", nlohmann::json()), code.From) ||
                 !ReadDay(entry.value("To", nlohmann::json()), code.To))
            why = "has a day that is not in the calendar";
        else if (PlayerPrefs::HasKey(code.Code) && PlayerPrefs::GetString(code.Code) != "1")
            why = "is a key the store holds for something else";
        if (!why.empty()) {
            Log::Error(fmt::format("[CodeDataSO] a promo code {}: it is left out ({})", why,
                                   entry.dump()));
            continue;
        }
        codes.CodeDatas.push_back(std::move(code));
    }
    return codes;
}

}  // namespace pet
