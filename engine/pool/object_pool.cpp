/*
 * Keeps despawned game objects in per-template free lists, so that a later spawn can activate an
 * old instance instead of instantiating another. One shared state holds an entry per known
 * instance id and the ids waiting for reuse. A spawn takes an id out of its list and marks the
 * entry spawned; a despawn clears that mark and puts the id back. Destroyed instances are noticed
 * through their handles, and their records are dropped by a later search or purge.
 */
#include "engine/pool/object_pool.h"

#include <algorithm>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include <fmt/format.h>

#include "engine/base/log.h"
#include "engine/object/world.h"

namespace engine {
namespace {

// Stays in the map while the instance waits for reuse; `spawned` tells the two states apart.
// `prefab` serves only as an address to compare and to key the free lists.
struct Entry {
    const Prefab* prefab = nullptr;
    Ref<GameObject> object;
    bool spawned = false;
    std::uint64_t spawnOrder = 0;
};

struct PoolState {
    // By instance id.
    std::unordered_map<std::uint64_t, Entry> entries;
    // Despawned instances by template, oldest first.
    std::unordered_map<const Prefab*, std::vector<std::uint64_t>> free;
    std::uint64_t nextOrder = 1;
    std::size_t purgeAt = 64;

    // Drops what was destroyed, now and then, so a long run does not keep dead entries.
    void PurgeIfLarge() {
        if (entries.size() < purgeAt) return;
        Purge();
        // Doubling the survivors spaces the sweeps out: 40 live entries put the next one at 80,
        // while 20 leave it at 64.
        purgeAt = std::max<std::size_t>(64, entries.size() * 2);
    }
    void Purge() {
        // Entries go first, because the free lists are then checked against what is left in the
        // map.
        std::erase_if(entries, [](const auto& item) { return !item.second.object; });
        for (auto& [prefab, ids] : free)
            std::erase_if(ids, [this](std::uint64_t id) { return !entries.contains(id); });
    }
};

PoolState& State() {
    static PoolState state;
    return state;
}

// Searches oldest first and unlists the instance it returns, so it cannot be handed out twice.
// Instances living in another scene are skipped but stay listed.
GameObject* Reuse(PoolState& state, const Prefab& prefab, const Scene* scene) {
    auto list = state.free.find(&prefab);
    if (list == state.free.end() || !scene) return nullptr;
    auto& ids = list->second;
    for (std::size_t i = 0; i < ids.size();) {
        auto entry = state.entries.find(ids[i]);
        GameObject* object = entry == state.entries.end() ? nullptr : entry->second.object.get();
        if (!object) {
            // `i` stays put, as erasing moves the next id into this slot.
            ids.erase(ids.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        if (&object->scene() == scene) {
            ids.erase(ids.begin() + static_cast<std::ptrdiff_t>(i));
            return object;
        }
        ++i;
    }
    return nullptr;
}

}  // namespace

GameObject* ObjectPool::Spawn(const Prefab& prefab, const Vector3& position,
                              const Quaternion& rotation, Transform* parent) {
    PoolState& state = State();
    World& world = World::Current();
    const Scene* scene = parent ? &parent->gameObject().scene() : world.creationScene();
    GameObject* object = Reuse(state, prefab, scene);
    if (object) {
        Transform& t = object->transform();
        // Parent before pose: with `false` the world pose is not preserved, so it is written once
        // the object is in place.
        t.SetParent(parent, false);
        t.SetPosition(position);
        t.SetRotation(rotation);
    } else {
        state.PurgeIfLarge();
        object = world.Instantiate(prefab, position, rotation, parent);
    }
    // Recorded before activation, so a hook that calls `IsSpawned` finds it spawned. A reused
    // instance keeps its entry but gets a new order: if A is 1 and B is 2, respawning A makes it
    // 3, and `DespawnAll` takes B first.
    Entry& entry = state.entries[object->GetInstanceID()];
    entry.prefab = &prefab;
    entry.object = object;
    entry.spawned = true;
    entry.spawnOrder = state.nextOrder++;
    // Hooks run by the activation may destroy the object; the handle then yields nullptr to the
    // caller.
    Ref<GameObject> alive = object;
    object->SetActive(true);
    return alive.get();
}

GameObject* ObjectPool::Spawn(const Prefab& prefab, Transform* parent) {
    Vector3 at = parent ? parent->position() : Vector3::zero();
    Quaternion turn = parent ? parent->rotation() : Quaternion::identity();
    return Spawn(prefab, at, turn, parent);
}

bool ObjectPool::Despawn(GameObject& instance) {
    PoolState& state = State();
    auto found = state.entries.find(instance.GetInstanceID());
    if (found == state.entries.end() || !found->second.object || !found->second.spawned) {
        Log::Warning(fmt::format("{} was not spawned by the pool, or is already back in it",
                                 instance.name()),
                     &instance);
        return false;
    }
    // Marked first, so a hook that despawns it again is told it is back already.
    found->second.spawned = false;
    state.free[found->second.prefab].push_back(instance.GetInstanceID());
    // `found` is not used past this point, since hooks run by the deactivation may change the map.
    Ref<GameObject> alive = &instance;
    instance.SetActive(false);
    if (GameObject* object = alive.get()) object->transform().SetParent(nullptr, true);
    return true;
}

void ObjectPool::DespawnAll() {
    PoolState& state = State();
    state.Purge();
    // A sorted copy, because hooks run by `Despawn` may add or purge entries during the loop. The
    // check before each call passes over instances that an earlier hook destroyed or took back.
    std::vector<std::pair<std::uint64_t, Ref<GameObject>>> spawned;
    for (auto& [id, entry] : state.entries)
        if (entry.spawned) spawned.emplace_back(entry.spawnOrder, entry.object);
    std::sort(spawned.begin(), spawned.end(),
              [](const auto& a, const auto& b) { return a.first < b.first; });
    for (auto& [order, object] : spawned)
        if (GameObject* live = object.get(); live && IsSpawned(*live)) Despawn(*live);
}

bool ObjectPool::IsSpawned(const GameObject& instance) {
    PoolState& state = State();
    auto found = state.entries.find(instance.GetInstanceID());
    return found != state.entries.end() && found->second.object && found->second.spawned;
}

int ObjectPool::SpawnedCount() {
    // Destroyed instances can stay in the map until a purge, so the handle is tested too.
    int count = 0;
    for (const auto& [id, entry] : State().entries)
        if (entry.spawned && entry.object) ++count;
    return count;
}

int ObjectPool::InstanceCount(const Prefab& prefab) {
    int count = 0;
    for (const auto& [id, entry] : State().entries)
        if (entry.prefab == &prefab && entry.object) ++count;
    return count;
}

void ObjectPool::Clear() {
    PoolState& state = State();
    state.entries.clear();
    state.free.clear();
    state.purgeAt = 64;
}

}  // namespace engine
