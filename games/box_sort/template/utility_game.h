#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/time/date_time.h"
#include "games/box_sort/template/data_create_player.h"

namespace game_template {

/// Pause, text and time conversions of the template.
class UtilityGame {
public:
    /// The key of the stored player record.
    static constexpr const char* DataCreatePlayerObscured = "dataCreatePlayerObscured";
    /// True after `PauseGame`, false after `UnPauseGame`.
    static inline bool IsGamePause = false;

    /// Time scale 0 and `IsGamePause` true.
    static void PauseGame();
    /// Time scale 1 and `IsGamePause` false.
    static void UnPauseGame();

    /// True when the platform reports no network at all (carrier data or a local network count
    /// as connected).
    static bool IsNoneConnectInternet();

    /// Composite formatting: "{N}" is replaced by `args[N]` ("{N,W}" pads it to W characters, on
    /// the left for a positive W and on the right for a negative one; a ":..." format part is
    /// ignored, as for texts), "{{" and "}}" are braces. Anything malformed, or an index without
    /// an argument, gives "Error Content!".
    static std::string Format(std::string_view format, const std::vector<std::string>& args);

    /// Reads "yyyyMMddHHmmss" (14 decimal digits) as an unspecified date-time; empty for a text
    /// of another shape or a date that does not exist.
    static std::optional<engine::DateTime> ConvertStringTime(std::string_view time);

    /// The short form of an amount: below 10^4 the plain number, then thousands ("K"), millions
    /// ("M"), billions ("B") and trillions ("T") with one decimal cut off (not rounded) and left
    /// out when it is 0: 12345 gives "12.3K", 10000 "10K", 1250000 "1.2M". Amounts beyond what a
    /// 64-bit count can hold are held at its limit instead of overflowing.
    static std::string ConvertKMT(float num);

    /// The record stored under "dataCreatePlayerObscured" in the signed store; a new one when
    /// there is none, or, with an error line, when the stored text is not a record (kept as it is).
    static DataCreatePlayer LoadDataCreatePlayer();
    /// Writes the record's JSON under that key without saving the store.
    static void SaveUserData(const DataCreatePlayer& userData);
};

}  // namespace game_template
