/*
 * Declares records that show the shapes `CsvReader` can fill: plain numbers, number lists, nested
 * records and lists of records. A record with a `FullName` and a `Fields` list can be registered;
 * the list ties a field name to a member, and the full name is the key `GetType` looks it up by.
 * The structs ending in Example have neither and just hold such data.
 */
#pragma once

#include <cstdint>
#include <vector>

#include "engine/store/json_record.h"
#include "engine/store/record_registry.h"
#include "games/box_sort/template/serializable_dictionary.h"

// Sample records for the table readers; nothing in the games reads them.

namespace Tavrel::CsvTools::Tutorials {

namespace rec = engine::records;

struct Bonus {
    std::int32_t typeId = 0, number = 0, interval = 0, bonusHp = 0, bonusMoveSpeed = 0,
                 bonusAtk = 0;
    static constexpr const char* FullName = "Tavrel.CsvTools.Tutorials.Bonus";
    static void Fields(rec::Fields<Bonus>& f) {
        // These names are matched against the header after its conversion, so the column for
        // `bonusHp` is written bonus_hp. A header lacking one of them raises "Key is not exist"
        // when a Bonus is read as a row of its own.
        f("typeId", &Bonus::typeId);
        f("number", &Bonus::number);
        f("interval", &Bonus::interval);
        f("bonusHp", &Bonus::bonusHp);
        f("bonusMoveSpeed", &Bonus::bonusMoveSpeed);
        f("bonusAtk", &Bonus::bonusAtk);
    }
};

// `zoneId` takes its whole list from one cell, such as "1~2~3", while `bonuses` takes one element
// per cell, starting at the leftmost column of a Bonus field; each such cell fills all six numbers
// of its element.
struct SpawnEnemy {
    std::int32_t timeStart = 0, timeEnd = 0;
    std::vector<std::int32_t> zoneId;
    std::vector<Bonus> bonuses;
    static constexpr const char* FullName = "Tavrel.CsvTools.Tutorials.SpawnEnemy";
    static void Fields(rec::Fields<SpawnEnemy>& f) {
        f("timeStart", &SpawnEnemy::timeStart);
        f("timeEnd", &SpawnEnemy::timeEnd);
        f("zoneId", &SpawnEnemy::zoneId);
        f("bonuses", &SpawnEnemy::bonuses);
    }
};

struct SpawnEnemyExample {
    std::vector<SpawnEnemy> spawnEnemies;
};

struct Reward {
    std::int32_t moneyType = 0, moneyValue = 0;
    static constexpr const char* FullName = "Tavrel.CsvTools.Tutorials.Reward";
    static void Fields(rec::Fields<Reward>& f) {
        f("moneyType", &Reward::moneyType);
        f("moneyValue", &Reward::moneyValue);
    }
};

struct Resource {
    std::int32_t resType = 0, resId = 0, resNumber = 0;
    static constexpr const char* FullName = "Tavrel.CsvTools.Tutorials.Resource";
    static void Fields(rec::Fields<Resource>& f) {
        f("resType", &Resource::resType);
        f("resId", &Resource::resId);
        f("resNumber", &Resource::resNumber);
    }
};

// `reward` reads its two columns from the same row, so money_type and money_value must stand in
// the header beside id, rate and stock.
struct RewardStock {
    std::int32_t id = 0, rate = 0, stock = 0;
    std::vector<Resource> resources;
    Reward reward;
    static constexpr const char* FullName = "Tavrel.CsvTools.Tutorials.RewardStock";
    static void Fields(rec::Fields<RewardStock>& f) {
        f("id", &RewardStock::id);
        f("rate", &RewardStock::rate);
        f("stock", &RewardStock::stock);
        f("resources", &RewardStock::resources);
        f("reward", &RewardStock::reward);
    }
};

struct Shop {
    std::int32_t shopType = 0, groupRate = 0;
    std::vector<RewardStock> rewardStocks;
    static constexpr const char* FullName = "Tavrel.CsvTools.Tutorials.Shop";
    static void Fields(rec::Fields<Shop>& f) {
        f("shopType", &Shop::shopType);
        f("groupRate", &Shop::groupRate);
        f("rewardStocks", &Shop::rewardStocks);
    }
};

// Read as an element of `shops`, a Shop gets just its two numbers, both from one cell; its
// `rewardStocks` are left as made.
struct ShopGroup {
    std::int32_t groupId = 0;
    std::vector<std::int32_t> stageMin;
    std::int32_t stageMax = 0;
    std::vector<Shop> shops;
    static constexpr const char* FullName = "Tavrel.CsvTools.Tutorials.ShopGroup";
    static void Fields(rec::Fields<ShopGroup>& f) {
        f("groupId", &ShopGroup::groupId);
        f("stageMin", &ShopGroup::stageMin);
        f("stageMax", &ShopGroup::stageMax);
        f("shops", &ShopGroup::shops);
    }
};

using ShopGroupDictionary = std::map<std::int32_t, ShopGroup>;

struct ShopGroupExample {
    std::vector<ShopGroup> shopGroups;
    ShopGroupDictionary shopDict;
};

struct LanguageDataExample {
    StringStringDictionary data;
};

}  // namespace Tavrel::CsvTools::Tutorials
