#pragma once

#include <cstdint>
#include <string_view>

#include "games/box_sort/template/item_inventory.h"

namespace game_template {

/// The ids of the amounts among the `Resources` items.
enum class TypeResourcesValue { None = -1, Gold = 0 };

/// A resource: its kind and id.
class ItemBase {
public:
    TypeResources type = TypeResources::None;
    std::int32_t id = -1;
};

/// A resource amount, also written as "type:id:value" ("Resources:Gold:100").
class Item : public ItemBase {
public:
    std::int32_t value = 0;

    /// Type `None`, id -1, value 0.
    Item() = default;
    Item(TypeResources type, std::int32_t id, std::int32_t value);

    /// Reads "type:id:value". The type is a `TypeResources` name or number; for `Resources` the id
    /// is a number or a `TypeResourcesValue` name, for other types a number. A missing or
    /// unreadable value reads as 0. A type or an id that does not read raises `CsvError` naming
    /// the text.
    explicit Item(std::string_view itemData);
};

}  // namespace game_template
