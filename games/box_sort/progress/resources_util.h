#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "games/box_sort/template/item.h"
#include "games/box_sort/template/item_inventory.h"
#include "games/box_sort/template/singleton_mono_dont_destroy.h"
#include "games/box_sort/template/user_resource.h"

// The template's resource manager; it lives beside the puzzle's manager because it saves the
// record that the manager holds.

namespace game_template {

/// One resource collection per type over the puzzle's player record, with adds and subtracts
/// that save the record after each change and an announcement of each change of gold.
///
/// `InitResources` binds the `Resources` collection to the list inside the current
/// `box_sort::GameManager`'s record, so a change to the collection is a change to the record. When
/// that manager is destroyed (its scene reloaded), the next add or subtract binds to the manager
/// of the moment, never to the old record. Adds and subtracts raise nothing: an error is logged
/// and the save skipped. Main thread.
class ResourcesUtil : public SingletonMonoDontDestroy<ResourcesUtil> {
public:
    /// Persistent: the collections outlive scene changes, and bind again to the next manager.
    ResourcesUtil() { _dontDestroyOnLoad = true; }

    std::map<TypeResources, std::unique_ptr<UserResource>> resourceDict;

    void InitResources();

    /// True for `None`; otherwise whether the resource reports at least `value` for `id`.
    bool CheckResource(TypeResources type, std::int32_t id, std::int64_t value);
    bool CheckResource(const Item& item);

    /// `source`, `isBuy` and `isSave` are not used: every add saves.
    void AddResource(TypeResources resourcesType, std::int32_t id, std::int64_t value,
                     const std::string& source = "", bool isBuy = false, bool isSave = true);
    void AddResource(const Item& item, const std::string& source = "", bool isBuy = false,
                     bool isSave = true);
    void AddResource(const std::vector<Item>& items, const std::string& source = "",
                     bool isBuy = false, bool isSave = true);

    /// Saves when `save`; `source` and `sourceId` are not used.
    void SubResource(TypeResources type, std::int32_t idItemOrIdInventory, std::int64_t value,
                     const std::string& source = "", const std::string& sourceId = "",
                     bool save = true);
    void SubResource(const Item& item, const std::string& source = "",
                     const std::string& sourceId = "", bool save = true);

    bool ContainStat(TypeResources statType) const;

    /// The `Resources` amount whose id is the value's number; 0 before `InitResources`.
    std::int64_t GetResource(TypeResourcesValue type);
    std::int64_t GetResourceGold();

private:
    UserResource* GetResource(TypeResources resourceType);
    template <class T>
    T* CreateOrGetResource(TypeResources type);
    /// Binds again when the record the collection works on has gone with its manager.
    void Rebind();
    void Add(TypeResources type, std::int32_t id, std::int64_t value, bool save);
    void Sub(TypeResources type, std::int32_t id, std::int64_t value, bool save);
};

}  // namespace game_template
