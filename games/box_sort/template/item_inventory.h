#pragma once

#include <algorithm>
#include <cstdint>

#include "engine/store/json_record.h"
#include "engine/store/masked_int.h"

namespace game_template {

enum class TypeResources { None = 0, Resources = 1 };

/// An entry of the player's inventory: a kind and an id.
class ItemInventory {
public:
    virtual ~ItemInventory() = default;

    TypeResources type = TypeResources::None;
    engine::MaskedInt32 idItem;

    virtual std::int64_t Value() const = 0;
    virtual void Add(std::int64_t number) = 0;
    virtual void Sub(std::int64_t number) = 0;
};

/// An amount of a resource, never below 0.
class ItemResources : public ItemInventory {
public:
    engine::MaskedInt64 value;

    std::int64_t Value() const override { return value; }
    void Add(std::int64_t number) override { value += number; }
    /// Whole 64-bit numbers, held at the limits instead of overflowing; it stops at 0.
    void Sub(std::int64_t number) override {
        const std::int64_t v = value;
        const bool over = number < 0 ? v > INT64_MAX + number : v < INT64_MIN + number;
        const std::int64_t d = over ? (number < 0 ? INT64_MAX : INT64_MIN) : v - number;
        value = std::max<std::int64_t>(d, 0);
    }

    static constexpr const char* JsonType = "ItemResources";
    static void Fields(engine::json::Fields<ItemResources>& f) {
        f("type", static_cast<TypeResources ItemResources::*>(&ItemInventory::type));
        f("idItem", static_cast<engine::MaskedInt32 ItemResources::*>(&ItemInventory::idItem));
        f("value", &ItemResources::value);
    }
};

}  // namespace game_template
