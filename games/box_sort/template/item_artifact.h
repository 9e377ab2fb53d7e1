#pragma once

#include <cstdint>
#include <limits>
#include <stdexcept>

#include "engine/store/json_record.h"
#include "engine/store/masked_int.h"
#include "games/box_sort/template/item_inventory.h"

namespace game_template {

/// Pieces of an item: `fragment` counts them; `Value` is that count.
class ItemArtifact : public ItemInventory {
public:
    std::int32_t idOnInventory = 0;
    std::int32_t fragment = 0;
    engine::MaskedInt32 level{1};

    std::int64_t Value() const override { return fragment; }
    virtual bool IsCanStack() const { return isCanStack_; }

protected:
    bool isCanStack_ = false;

    /// The pieces of both kinds write the same fields.
    template <class R>
    static void ArtifactFields(engine::json::Fields<R>& f) {
        f("type", static_cast<TypeResources R::*>(&ItemInventory::type));
        f("idItem", static_cast<engine::MaskedInt32 R::*>(&ItemInventory::idItem));
        f("idOnInventory", static_cast<std::int32_t R::*>(&ItemArtifact::idOnInventory));
        f("fragment", static_cast<std::int32_t R::*>(&ItemArtifact::fragment));
        f("level", static_cast<engine::MaskedInt32 R::*>(&ItemArtifact::level));
    }
};

/// Pieces that stack: adding and subtracting change `fragment` by the number cut to 32 bits
/// (its low 32 bits as a signed number); the sum is held at the 32-bit limits.
class ItemStack : public ItemArtifact {
public:
    ItemStack() { isCanStack_ = true; }

    void Add(std::int64_t number) override { fragment = Saturated(fragment, Cut(number)); }
    void Sub(std::int64_t number) override {
        fragment = Saturated(fragment, -std::int64_t{Cut(number)});
    }

    /// `number`'s low 32 bits as a signed number.
    static std::int32_t Cut(std::int64_t number) {
        return static_cast<std::int32_t>(static_cast<std::uint32_t>(number));
    }

    static constexpr const char* JsonType = "ItemStack";
    static void Fields(engine::json::Fields<ItemStack>& f) { ArtifactFields(f); }

private:
    static std::int32_t Saturated(std::int32_t a, std::int64_t b) {
        std::int64_t sum = std::int64_t{a} + b;
        if (sum > std::numeric_limits<std::int32_t>::max())
            return std::numeric_limits<std::int32_t>::max();
        if (sum < std::numeric_limits<std::int32_t>::min())
            return std::numeric_limits<std::int32_t>::min();
        return static_cast<std::int32_t>(sum);
    }
};

/// Pieces that are told apart, one entry each: they do not add or subtract.
class ItemDistinc : public ItemArtifact {
public:
    ItemDistinc() { isCanStack_ = false; }

    void Add(std::int64_t) override {
        throw std::logic_error("ItemDistinc::Add is not implemented");
    }
    void Sub(std::int64_t) override {
        throw std::logic_error("ItemDistinc::Sub is not implemented");
    }

    static constexpr const char* JsonType = "ItemDistinc";
    static void Fields(engine::json::Fields<ItemDistinc>& f) { ArtifactFields(f); }
};

}  // namespace game_template
