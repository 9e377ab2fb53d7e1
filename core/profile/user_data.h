#pragma once

#include <map>
#include <memory>
#include <vector>

#include "core/profile/player_skin.h"
#include "core/profile/profile_records.h"
#include "engine/base/object.h"
#include "engine/store/json_record.h"
#include "engine/time/date_time.h"

namespace core {

/// What the profile needs of a live need bar of the pet game: its current fill (0..1).
class INeedBar {
public:
    virtual ~INeedBar() = default;
    virtual float NeedFill() const = 0;
};

/// The player profile: the time of the last save, the saved need-bar fills, the coin balance and
/// the skins. At run time it also holds a registry of the live need bars, which every save reads.
class UserData {
public:
    UserData();

    engine::DateTime DateTime;
    std::vector<std::shared_ptr<ProgressItem>> ProgressItems;
    int Money = 100;
    core::SkinInfo SkinInfo;

    /// The colour and the hat a new profile wears; every stored profile owns them.
    static constexpr int kFreeMaterial = 0;
    static constexpr int kFreeHat = 0;

    static constexpr const char* JsonType = "UserData";
    static void Fields(engine::json::Fields<UserData>& f) {
        f("DateTime", &UserData::DateTime);
        f("ProgressItems", &UserData::ProgressItems);
        f("Money", &UserData::Money);
        f("SkinInfo", &UserData::SkinInfo);
    }

    /// The first item of that need; appended with fill 0 when there is none (nothing is stored).
    ProgressItem& GetProgressItem(TypePopup typePopup);
    /// Registers `bar` under the index of every item of that need; a later bar replaces an
    /// earlier one. `life` tells whether the bar still exists (its object or component).
    void AddToDictionary(TypePopup typePopup, const INeedBar* bar, const engine::Object* life);
    template <class Bar>
    void AddToDictionary(TypePopup typePopup, const Bar* bar) {
        AddToDictionary(typePopup, static_cast<const INeedBar*>(bar),
                        static_cast<const engine::Object*>(bar));
    }
    /// Copies the live state (time, balance, bar fills, and the skins when given) into the record.
    void RefreshValue(const PlayerSkin* playerSkin);
    /// Lowers the first eat fill by `Procent` (0.01 when it would go negative) and saves.
    void ChangeProgressValue(float Procent);
    /// Pushes a loaded record into the wallet (without saving) and into `playerSkin`.
    void DataLoaded(PlayerSkin* playerSkin);
    static void ClearSkinData(PlayerSkin& playerSkin);
    /// Appends the record's owned colours and hats (without emptying first), the free ones
    /// first when missing, and copies the worn.
    void LoadSkins(PlayerSkin& playerSkin) const;

private:
    struct Registered {
        const INeedBar* bar;
        std::shared_ptr<engine::LifeToken> life;
    };
    std::map<int, Registered> _progressBars;
};

}  // namespace core
