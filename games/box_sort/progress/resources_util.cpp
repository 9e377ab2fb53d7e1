/*
 * Keeps resource collections by type over the player record. The public adds and subtracts unpack
 * their items and end in `Add` or `Sub`, which first bind again if the old manager has gone, then
 * change the collection, then save the record through the manager. `InitResources` has to run
 * before amounts can be read or changed, since `Rebind` only renews a collection that exists.
 * Changes of gold go out as an event through the dispatcher.
 */
#include "games/box_sort/progress/resources_util.h"

#include <exception>
#include <typeinfo>

#include "games/box_sort/progress/game_manager.h"
#include "games/box_sort/template/event_dispatcher.h"

namespace game_template {

namespace {

using Gold = UserResourceItem<ItemResources>;

// Ids other than gold are dropped here. The event carries no amount, so a listener has to read the
// new one itself.
void AnnounceGold(std::int32_t id, std::int64_t) {
    if (id != static_cast<std::int32_t>(TypeResourcesValue::Gold)) return;
    auto* hub = EventDispatcher::Instance();
    hub->PostEvent(EventID::ChangeGold, hub, std::any());
}

}  // namespace

// Hands back the resource under the type if its class is `T`, otherwise stores a new one. The map
// owns it; a replaced resource is destroyed, so pointers to it must not be kept.
template <class T>
T* ResourcesUtil::CreateOrGetResource(TypeResources type) {
    auto found = resourceDict.find(type);
    if (found != resourceDict.end()) {
        if (auto* same = dynamic_cast<T*>(found->second.get())) return same;
        // A resource of another class under the type gives way, with a word in the log.
        engine::Log::Warning("ResourcesUtil replaces the resource of type " +
                             std::to_string(static_cast<int>(type)));
    }
    auto made = std::make_unique<T>();
    T* raw = made.get();
    resourceDict[type] = std::move(made);
    return raw;
}

void ResourcesUtil::InitResources() {
    auto* resources = CreateOrGetResource<Gold>(TypeResources::Resources);
    auto* manager = box_sort::GameManager::Instance();
    // The list lives inside the manager's record and the manager goes along with it, so
    // `itemCollections` reads empty once that manager is destroyed, which is what `Rebind` tests.
    resources->SetValue(ItemList<ItemResources>::Inside(
        manager->dataCreatePlayer.inventoryNew.resources, *manager));
    resources->eventChangeValue = AnnounceGold;
}

void ResourcesUtil::Rebind() {
    auto found = resourceDict.find(TypeResources::Resources);
    if (found == resourceDict.end()) return;
    auto* gold = dynamic_cast<Gold*>(found->second.get());
    // `InitResources` finds the same collection object again and only gives it the new manager's
    // list, so the entry in the map stays.
    if (gold && !gold->itemCollections) InitResources();
}

UserResource* ResourcesUtil::GetResource(TypeResources resourceType) {
    auto found = resourceDict.find(resourceType);
    if (found == resourceDict.end()) return nullptr;
    // Creation passes no type to the resource, so each lookup writes the key into it.
    found->second->type = resourceType;
    return found->second.get();
}

bool ResourcesUtil::CheckResource(TypeResources type, std::int32_t id, std::int64_t value) {
    if (type == TypeResources::None) return true;
    Rebind();
    auto* resource = GetResource(type);
    // A type without a collection counts as too little, even for a value of 0.
    return resource && resource->GetValue(id) >= value;
}

bool ResourcesUtil::CheckResource(const Item& item) {
    return CheckResource(item.type, item.id, item.value);
}

void ResourcesUtil::AddResource(TypeResources resourcesType, std::int32_t id, std::int64_t value,
                                const std::string&, bool, bool) {
    Add(resourcesType, id, value, true);
}

void ResourcesUtil::AddResource(const Item& item, const std::string& source, bool isBuy,
                                bool isSave) {
    AddResource(item.type, item.id, item.value, source, isBuy, isSave);
}

void ResourcesUtil::AddResource(const std::vector<Item>& items, const std::string& source,
                                bool isBuy, bool isSave) {
    // Each item is saved by itself: three items make three saves, and one that fails is logged
    // while the rest still go through.
    for (const auto& item : items) AddResource(item, source, isBuy, isSave);
}

void ResourcesUtil::SubResource(TypeResources type, std::int32_t idItemOrIdInventory,
                                std::int64_t value, const std::string&, const std::string&,
                                bool save) {
    Sub(type, idItemOrIdInventory, value, save);
}

void ResourcesUtil::SubResource(const Item& item, const std::string& source,
                                const std::string& sourceId, bool save) {
    SubResource(item.type, item.id, item.value, source, sourceId, save);
}

bool ResourcesUtil::ContainStat(TypeResources statType) const {
    return resourceDict.count(statType) > 0;
}

std::int64_t ResourcesUtil::GetResource(TypeResourcesValue type) {
    Rebind();
    auto* resource = GetResource(TypeResources::Resources);
    return resource ? resource->GetValue(static_cast<std::int32_t>(type)) : 0;
}

std::int64_t ResourcesUtil::GetResourceGold() {
    return GetResource(TypeResourcesValue::Gold);
}

// With no collection under the type nothing is added but a requested save still runs; `Sub` treats
// the same case as an error and skips the save.
void ResourcesUtil::Add(TypeResources type, std::int32_t id, std::int64_t value, bool save) {
    try {
        Rebind();
        engine::MaskedInt32 maskedId = id;
        engine::MaskedInt64 maskedValue = value;
        if (auto* resource = GetResource(type)) resource->AddValue(maskedId, maskedValue);
        if (save) box_sort::GameManager::Instance()->SaveDataCreatePlayer();
    } catch (const std::exception& error) {
        engine::Log::Error(std::string("ResourcesUtil could not add: ") + error.what());
    } catch (...) {
        engine::Log::Error("ResourcesUtil could not add: unknown error");
    }
}

void ResourcesUtil::Sub(TypeResources type, std::int32_t id, std::int64_t value, bool save) {
    try {
        Rebind();
        auto* resource = GetResource(type);
        if (!resource)
            throw std::logic_error("no resource of type " + std::to_string(static_cast<int>(type)));
        resource->SubValue(id, value);
        // Reached only when the subtraction did not throw. If the save itself throws, the change
        // stays in the record in memory.
        if (save) box_sort::GameManager::Instance()->SaveDataCreatePlayer();
    } catch (const std::exception& error) {
        engine::Log::Error(std::string("ResourcesUtil could not subtract: ") + error.what());
    } catch (...) {
        engine::Log::Error("ResourcesUtil could not subtract: unknown error");
    }
}

}  // namespace game_template
