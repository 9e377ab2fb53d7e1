#pragma once

#include <string>
#include <vector>

#include "core/json/model.h"
#include "engine/store/json_record.h"
#include "engine/time/date_time.h"

namespace pet {

/// One need of the prototype: full `duration` seconds after `startTime` (local clock).
struct Need {
    std::string name;
    engine::DateTime startTime;
    float duration = 30;

    static constexpr const char* JsonType = "Need";
    static void Fields(engine::json::Fields<Need>& f) {
        f("name", &Need::name);
        f("startTime", &Need::startTime);
        f("duration", &Need::duration);
    }

    /// How full the need is now, 0..1 (1 for a duration of 0 or less).
    float Value() const;
    /// Lowers the need by `value` of its range; a full need counts as just full, and it never
    /// goes below empty.
    void Reduce(float value);
};

/// The prototype's stored model, "NeedsModel".
struct Needs : core::Model<Needs> {
    std::vector<Need> needs;

    static constexpr const char* JsonType = "Needs";
    static void Fields(engine::json::Fields<Needs>& f) { f("needs", &Needs::needs); }

    /// "Eat", "Sleep", "Play", "Toilet", each empty now and full in 30 s.
    Needs Create() override;
};

}  // namespace pet
