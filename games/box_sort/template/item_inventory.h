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
    /// The difference goes through single precision on its way, as the stored amounts always
    /// have; it stops at 0.
    void Sub(std::int64_t number) override {
        const std::int64_t d = static_cast<std::int64_t>(static_cast<std::uint64_t>(value.value()) -
                                                         static_cast<std::uint64_t>(number));
        const float kept = std::max(static_cast<float>(d), 0.0f);
        value = kept >= 9.2233720368547758e18f ? INT64_MAX : static_cast<std::int64_t>(kept);
    }

    static constexpr const char* JsonType = "ItemResources";
    static void Fields(engine::json::Fields<ItemResources>& f) {
        f("type", static_cast<TypeResources ItemResources::*>(&ItemInventory::type));
        f("idItem", static_cast<engine::MaskedInt32 ItemResources::*>(&ItemInventory::idItem));
        f("value", &ItemResources::value);
    }
};

}  // namespace game_template
