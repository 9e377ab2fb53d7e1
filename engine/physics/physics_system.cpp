/*
 * Keeps the colliders and bodies of one world, steps them and answers ray, overlap and slide
 * queries. Sync serves both uses: it recomputes the world shapes of colliders that changed, and
 * must run before shapes_ or the grid is read. A step syncs, moves the bodies, syncs again, finds
 * the touching pairs and gives them to the contact book, which calls back into Deliver to reach
 * the listeners. Queries sync, then narrow the candidates with the grid or test them all.
 * colliders_, cached_ and shapes_ are parallel arrays sorted by instance ID, and grid items are
 * indexes into them.
 */
#include "engine/physics/physics_system.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <exception>
#include <string>
#include <utility>

#include <fmt/format.h>

#include "engine/base/log.h"
#include "engine/object/game_object.h"
#include "engine/object/scene.h"
#include "engine/object/world.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/collider_2d.h"
#include "engine/physics/contact_listener.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/rigidbody_2d.h"
#include "engine/physics/sphere_collider.h"

namespace engine {

// An empty tag the constructor asks for. make_shared has to reach the constructor, but as the tag
// is defined only here, other source files cannot make one and must go through Of.
struct PhysicsSystem::Private {};

namespace {

// The hooks own the system, so it dies with its world's hook list; entries for dead worlds
// expire (a later world may reuse the address).
std::vector<std::pair<const World*, std::weak_ptr<PhysicsSystem>>>& Registry() {
    static std::vector<std::pair<const World*, std::weak_ptr<PhysicsSystem>>> registry;
    return registry;
}

// The range test comes first because shifting a 32-bit value by 32 or more is undefined. With the
// mask ~(1 << 2), layer 2 gives false and layers 0, 1 and 3 to 31 give true.
bool LayerIn(int layer, int mask) {
    return layer >= 0 && layer < 32 && ((static_cast<unsigned>(mask) >> layer) & 1u) != 0;
}

bool UnderIgnored(const Collider& c, const GameObject* ignore) {
    return ignore && c.transform().IsChildOf(ignore->transform());
}

// Up to this many colliders a query tests them all; the grid pays from about three dozen.
constexpr std::size_t kBruteForceColliders = 32;

// The bits in which two values differ, folded into one word.
std::uint64_t WordsApart(const Vector3& a, const Vector3& b) {
    // Copies x and y as one 8-byte word, so this relies on them being the first two floats of
    // Vector3. Comparing bits rather than floats means that 0.0 and -0.0 count as different, which
    // costs one needless recompute, and that an unchanged not-a-number counts as equal.
    std::uint64_t a0, b0;
    std::memcpy(&a0, &a, 8);
    std::memcpy(&b0, &b, 8);
    return (a0 ^ b0) | (std::bit_cast<std::uint32_t>(a.z) ^ std::bit_cast<std::uint32_t>(b.z));
}
std::uint64_t WordsApart(const Quaternion& a, const Quaternion& b) {
    std::uint64_t a0, a1, b0, b1;
    std::memcpy(&a0, &a, 8);
    std::memcpy(&a1, reinterpret_cast<const char*>(&a) + 8, 8);
    std::memcpy(&b0, &b, 8);
    std::memcpy(&b1, reinterpret_cast<const char*>(&b) + 8, 8);
    return (a0 ^ b0) | (a1 ^ b1);
}

bool Finite(const Vector3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// The bounds test of a ray looks a little further than the nearest hit so far: it only rejects
// early, and so no rounding of the bounds can drop a shape that the exact test would keep.
float Beyond(float reach) {
    // The slack grows with the distance, as rounding errors do: a reach of 0 becomes 0.0001 and a
    // reach of 10 becomes 10.0011. An infinite reach stays infinite.
    return reach + 1e-4f * (1.0f + reach);
}

// Slab test of a ray against a box, for the quick reject before the exact shape test.
bool RayMeetsBounds(const Bounds& b, const Vector3& o, const Vector3& d, float maxDistance) {
    // The interval tmin to tmax is the part of the ray inside all slabs seen so far. For a ray
    // from the origin along x and a box spanning 2 to 3 on x and -1 to 1 on y and z, it ends as 2
    // to 3 and the box is met; with a maxDistance of 1 it would be empty after the first axis.
    float tmin = 0, tmax = maxDistance;
    const float os[3] = {o.x, o.y, o.z}, ds[3] = {d.x, d.y, d.z};
    const float lo[3] = {b.min.x, b.min.y, b.min.z}, hi[3] = {b.max.x, b.max.y, b.max.z};
    for (int i = 0; i < 3; ++i) {
        // A ray parallel to the slab cannot be divided by its direction here. It stays inside for
        // its whole length or misses the box altogether.
        if (std::fabs(ds[i]) < 1e-12f) {
            if (os[i] < lo[i] || os[i] > hi[i]) return false;
            continue;
        }
        float inv = 1.0f / ds[i];
        float t1 = (lo[i] - os[i]) * inv, t2 = (hi[i] - os[i]) * inv;
        if (t1 > t2) std::swap(t1, t2);
        tmin = std::max(tmin, t1);
        tmax = std::min(tmax, t2);
        if (tmin > tmax) return false;
    }
    return true;
}

// Offers `consider` every collider a ray may meet: the loose ones and those of the grid cells it
// crosses, each once, when the grid pays; otherwise all of them. `done(exit)`, asked after each
// cell with the distance at which the ray leaves it, ends the walk early.
template <class Consider, class Done>
void AlongRay(BroadPhase& grid, bool useGrid, std::size_t count, const Vector3& origin,
              const Vector3& d, float maxDistance, Consider&& consider, Done&& done) {
    if (!useGrid) {
        for (std::uint32_t i = 0; i < count; ++i) consider(i);
        return;
    }
    // Starts a new round of marks for FirstSight. A collider can lie in several cells, and without
    // the marks it would be offered once for each of them.
    grid.NewQuery();
    for (std::uint32_t i : grid.loose()) consider(i);
    BroadPhase::Walk walk(grid, origin, d, maxDistance);
    const std::vector<std::uint32_t>* items = nullptr;
    float exit = 0;
    while (walk.Next(items, exit)) {
        for (std::uint32_t i : *items)
            if (grid.FirstSight(i)) consider(i);
        // Asked only after the whole cell has been offered, since a later item of the same cell
        // may be nearer than the hit already found.
        if (done(exit)) break;
    }
}

}  // namespace

PhysicsSystem::PhysicsSystem(World& world, const Private&) : world_(&world) {}
PhysicsSystem::~PhysicsSystem() = default;

PhysicsSystem* PhysicsSystem::Find(const World& world) {
    auto& reg = Registry();
    // Expired entries go before the search, so a new world at the address of a dead one cannot
    // match the old entry.
    std::erase_if(reg, [](const auto& e) { return e.second.expired(); });
    for (auto& [w, system] : reg)
        if (w == &world) return system.lock().get();
    return nullptr;
}

// Both hooks capture the shared pointer by value and so keep the system alive; the registry holds
// only a weak one. The raw pointers and references given out by Find and Of are therefore good for
// as long as the world keeps its hooks.
PhysicsSystem& PhysicsSystem::Of(World& world) {
    if (PhysicsSystem* found = Find(world)) return *found;
    auto system = std::make_shared<PhysicsSystem>(world, Private{});
    world.AddPhaseHook(Phase::Physics, [system] { system->Step(); });
    world.AddPhaseHook(Phase::AfterFrame, [system] { system->PruneLines(); });
    Registry().emplace_back(&world, system);
    return *system;
}

// ---- membership ------------------------------------------------------------------------------

void PhysicsSystem::Add(Collider& c) {
    // Finds the slot by instance ID, which keeps the arrays in creation order. With IDs 3, 7 and 9
    // present, ID 5 lands at index 1 and the last two move up to 2 and 3. Adding a collider twice
    // changes nothing.
    auto id = c.GetInstanceID();
    auto it =
        std::lower_bound(colliders_.begin(), colliders_.end(), id,
                         [](const Collider* x, std::uint64_t v) { return x->GetInstanceID() < v; });
    if (it != colliders_.end() && *it == &c) return;
    const auto at = it - colliders_.begin();
    // The casts are done once here so that Sync can pick the right call from the stored kind.
    // Colliders of other classes, the 2D ones among them, become Other.
    ShapeKind kind = dynamic_cast<BoxCollider*>(&c)       ? ShapeKind::Box
                     : dynamic_cast<SphereCollider*>(&c)  ? ShapeKind::Sphere
                     : dynamic_cast<CapsuleCollider*>(&c) ? ShapeKind::Capsule
                                                          : ShapeKind::Other;
    // The two flags at the end start as false: no shape has been computed and the grid does not
    // list the collider, so the next Sync handles it whether or not it has moved.
    Cached entry{&c, &c.transform(), {}, {}, {}, 0, {}, kind, false, false};
    cached_.insert(cached_.begin() + at, entry);
    shapes_.insert(shapes_.begin() + at, WorldShape{});
    colliders_.insert(it, &c);
    // The insertion shifted the indexes of later colliders, and the grid refers to colliders by
    // index, so it must be rebuilt before it is used again.
    gridStale_ = true;
}

void PhysicsSystem::Remove(Collider& c) {
    // The arrays are updated before the contacts are closed, so a handler called from Leave that
    // runs a query no longer finds this collider. Contacts are closed even if the collider was not
    // in the list.
    if (auto it = std::find(colliders_.begin(), colliders_.end(), &c); it != colliders_.end()) {
        const auto at = it - colliders_.begin();
        cached_.erase(cached_.begin() + at);
        shapes_.erase(shapes_.begin() + at);
        colliders_.erase(it);
        gridStale_ = true;
    }
    // OnDisable runs for three reasons; a collider still enabled on an active object is being
    // destroyed, and then its own side hears nothing.
    const bool toLeaving = !(c.enabled() && c.gameObject().activeInHierarchy());
    contacts_.Leave(
        c.GetInstanceID(), toLeaving,
        [this](Collider& self, Collider& other, ContactPhase phase, bool trigger,
               const Book::Probe& probe) { Deliver(self, other, phase, trigger, probe); });
}

// Keeps bodies_ sorted by instance ID. MoveBodies builds its movers in this order and looks them
// up with a binary search, which an unsorted list would break.
void PhysicsSystem::AddBody(Body& body) {
    auto id = body.GetInstanceID();
    auto it =
        std::lower_bound(bodies_.begin(), bodies_.end(), id,
                         [](const Body* x, std::uint64_t v) { return x->GetInstanceID() < v; });
    body.simulated_ = true;
    if (it != bodies_.end() && *it == &body) return;
    bodies_.insert(it, &body);
}

void PhysicsSystem::RemoveBody(Body& body) {
    // MoveBodies and FindPairs check this flag before treating a body as dynamic, so clearing it
    // turns the colliders under the body into static ones.
    body.simulated_ = false;
    std::erase(bodies_, &body);
}

// ---- the step --------------------------------------------------------------------------------

void PhysicsSystem::Step() {
    ++steps_;
    // Game code may have moved transforms since the last step, and MoveBodies starts from shapes_
    // without checking them itself.
    Sync(false);
    if (!bodies_.empty()) {
        MoveBodies();
        // MoveBodies writes its results to the transforms and works on a copy of the shapes.
        // Without this second pass FindPairs would test the positions from before the motion.
        Sync(false);
    }
    // The full list of pairs is gathered before any handler runs, so handlers cannot change the
    // arrays while FindPairs holds pointers into them.
    std::vector<Book::Found> current;
    FindPairs(current);
    contacts_.Update(
        current, [this](Collider& self, Collider& other, ContactPhase phase, bool trigger,
                        const Book::Probe& probe) { Deliver(self, other, phase, trigger, probe); });
}

void PhysicsSystem::FindPairs(std::vector<Book::Found>& out) {
    // What the sweep needs of a collider, read once, so that the inner loop does not ask for the
    // body, the object and the ID again for each pair.
    struct Proxy {
        Collider* collider;
        const WorldShape* shape;  // in shapes_, which no game code changes before the pairs
        const Body* body;
        const GameObject* object;
        std::uint64_t id;
        bool dynamic;
        bool planar;
    };
    std::vector<Proxy> proxies;
    proxies.reserve(colliders_.size());
    for (std::size_t i = 0; i < cached_.size(); ++i) {
        Collider* c = cached_[i].collider;
        // HearersOf also refreshes the collider's cached parent chain, so in a scene at rest this
        // is only a walk up the parents to compare keys.
        const Body* body = HearersOf(*c).body;
        const bool dynamic = body && body->simulated_ && !body->isKinematic;
        proxies.push_back(
            {c, &shapes_[i], body, &c->gameObject(), c->GetInstanceID(), dynamic, c->planar()});
    }
    const float skin = std::max(settings.contactSkin, 0.0f);
    // Sort and sweep on x; ties keep creation order (the proxies are in it).
    std::vector<std::pair<float, std::uint32_t>> order(proxies.size());
    for (std::size_t i = 0; i < order.size(); ++i)
        order[i] = {proxies[i].shape->bounds.min.x, static_cast<std::uint32_t>(i)};
    std::sort(order.begin(), order.end());

    for (std::size_t i = 0; i < order.size(); ++i) {
        const Proxy& p = proxies[order[i].second];
        // Widened by the skin so that solids a small gap apart still reach the exact test. With a
        // right edge at 2 and a skin of 0.01, a collider starting at 2.005 is tested and one
        // starting at 2.02 ends the inner loop.
        const float reach = p.shape->bounds.max.x + skin;
        for (std::size_t j = i + 1; j < order.size(); ++j) {
            // The order is ascending in min.x, so once one collider starts too far right, so do
            // those after it.
            if (order[j].first >= reach) break;
            const Proxy& q = proxies[order[j].second];
            if (p.planar != q.planar) continue;
            if (p.object == q.object) continue;
            // Colliders of one body form a single compound and do not touch each other. The null
            // check matters: two colliders without a body are not parts of the same one.
            if (p.body && p.body == q.body) continue;
            if (settings.contactsNeedRigidbody && !p.body && !q.body) continue;
            const bool trigger = p.collider->isTrigger || q.collider->isTrigger;
            // MoveBodies pushes solids apart until they no longer overlap, so a resting body would
            // lose its contact as soon as it was pushed out. The skin keeps the pair touching
            // across that small gap. Triggers are not pushed and are tested exactly.
            const bool skinned = !trigger && skin > 0 && (p.dynamic || q.dynamic);
            // Only one of the two shapes is inflated, so the gap that still counts is one skin
            // wide and not two.
            if (skinned ? !shapes::Overlap(shapes::Inflated(*p.shape, skin), *q.shape)
                        : !shapes::Overlap(*p.shape, *q.shape))
                continue;
            // The sweep may meet the two in either order from step to step. Putting the lower ID
            // first gives the same entry for the same two colliders each time.
            const Proxy& lo = p.id < q.id ? p : q;
            const Proxy& hi = p.id < q.id ? q : p;
            out.push_back({{lo.id, hi.id, trigger}, lo.collider, hi.collider});
        }
    }
}

namespace {

// Collider::Listeners::List, spelled out since that is private to the collider.
using ListenerList = std::vector<std::pair<Ref<Component>, IContactListener*>>;

// Each listener is stored with a Ref to its component, because the bare interface pointer cannot
// tell whether the component still exists. The list is shared and constant: a delivery in progress
// keeps its own list alive when a nested one replaces the cache.
std::shared_ptr<const ListenerList> ListenersNow(const GameObject& object) {
    auto list = std::make_shared<ListenerList>();
    for (Component* c : object.GetAllComponents())
        if (auto* listener = dynamic_cast<IContactListener*>(c)) list->emplace_back(c, listener);
    return list;
}

// The name of the hook a delivery calls, for the log.
const char* HookName(ContactPhase phase, bool trigger, bool planar) {
    static constexpr const char* names[2][2][3] = {
        {{"OnCollisionEnter", "OnCollisionStay", "OnCollisionExit"},
         {"OnTriggerEnter", "OnTriggerStay", "OnTriggerExit"}},
        {{"OnCollisionEnter2D", "OnCollisionStay2D", "OnCollisionExit2D"},
         {"OnTriggerEnter2D", "OnTriggerStay2D", "OnTriggerExit2D"}}};
    // The phase is used as the last index, so this depends on Enter, Stay and Exit having the
    // values 0, 1 and 2. A 3D trigger pair that ends reads [0][1][2], which is OnTriggerExit.
    return names[planar][trigger][static_cast<int>(phase)];
}

// Calls the hook of `phase` on `listener` for `self`'s side: the 2D hooks for a 2D pair.
void Notify(IContactListener& listener, ContactPhase phase, bool trigger, Collider& self,
            Collider& other) {
    if (self.planar()) {
        // The cast is valid because FindPairs never pairs a planar collider with one that is not,
        // so checking self covers both.
        auto& other2 = static_cast<Collider2D&>(other);
        const Collision2D collision{&other2, &static_cast<Collider2D&>(self)};
        switch (phase) {
            case ContactPhase::Enter:
                trigger ? listener.OnTriggerEnter2D(other2)
                        : listener.OnCollisionEnter2D(collision);
                return;
            case ContactPhase::Stay:
                trigger ? listener.OnTriggerStay2D(other2) : listener.OnCollisionStay2D(collision);
                return;
            case ContactPhase::Exit:
                trigger ? listener.OnTriggerExit2D(other2) : listener.OnCollisionExit2D(collision);
                return;
        }
        return;
    }
    const Collision collision{&other, &self};
    switch (phase) {
        case ContactPhase::Enter:
            trigger ? listener.OnTriggerEnter(other) : listener.OnCollisionEnter(collision);
            return;
        case ContactPhase::Stay:
            trigger ? listener.OnTriggerStay(other) : listener.OnCollisionStay(collision);
            return;
        case ContactPhase::Exit:
            trigger ? listener.OnTriggerExit(other) : listener.OnCollisionExit(collision);
            return;
    }
}

}  // namespace

// Finds the body a collider belongs to and the objects to tell about its contacts. The answer is
// cached on the collider together with the transforms from it up to the root and their component
// keys, and holds for as long as that chain stays the same.
Collider::Hearers& PhysicsSystem::HearersOf(Collider& c) {
    if (!c.hearers_) c.hearers_ = std::make_unique<Collider::Hearers>();
    Collider::Hearers& h = *c.hearers_;
    if (h.known) {
        std::size_t k = 0;
        const Transform* t = &c.transform();
        for (; t && k < h.chain.size(); t = t->parent(), ++k)
            if (h.chain[k].first != t || !(h.chain[k].second == t->componentsKey())) break;
        // Both walks must end together. If transforms remain, the hierarchy has become deeper; if
        // chain entries remain, it has become shorter; either way the body has to be looked up
        // again.
        if (!t && k == h.chain.size()) return h;
    }
    h.chain.clear();
    for (const Transform* t = &c.transform(); t; t = t->parent())
        h.chain.emplace_back(t, t->componentsKey());
    // Each kind of collider has bodies of its own kind only.
    if (c.planar())
        h.body = c.gameObject().GetComponentInParent<Rigidbody2D>();
    else
        h.body = c.gameObject().GetComponentInParent<Rigidbody>();
    // Only a body on a parent adds a second object to tell.
    GameObject* bodyObject =
        h.body && &h.body->gameObject() != &c.gameObject() ? &h.body->gameObject() : nullptr;
    // The body object's listener list is dropped only when the object itself changes. Changes to
    // the components on the same object are noticed in Deliver by comparing keys.
    if (bodyObject != h.bodyObject) {
        h.bodyObject = bodyObject;
        h.ofBody = {};
    }
    h.known = true;
    return h;
}

// Tells self's side of a pair: first the listeners on its own object, then those on the object of
// its body if that is a parent. Handlers may destroy, disable or move anything, so what they could
// have changed is checked again before each call.
void PhysicsSystem::Deliver(Collider& self, Collider& other, ContactPhase kind, bool trigger,
                            const Book::Probe& probe) {
    Ref<Collider> selfRef(&self), otherRef(&other);
    // Both receivers are settled before the first handler runs, so a handler that moves the
    // collider under another body does not redirect this delivery. HearersOf also makes sure that
    // hearers_ exists for the loop below.
    Ref<GameObject> objects[2] = {Ref<GameObject>(&self.gameObject()),
                                  Ref<GameObject>(HearersOf(self).bodyObject)};
    for (int side = 0; side < 2; ++side) {
        GameObject* object = objects[side].get();
        if (!object) continue;
        if (!selfRef || !otherRef) return;
        // The listeners as the object has them now; a handler of the first object may have
        // added some to the second, or moved this collider under another body.
        Collider::Hearers& hearers = *self.hearers_;
        // The body cache may be used only while it still belongs to this object. If a handler has
        // moved the collider since, the pointer is null and the listeners are gathered without
        // storing them.
        Collider::Listeners* cache = side == 0                      ? &hearers.own
                                     : hearers.bodyObject == object ? &hearers.ofBody
                                                                    : nullptr;
        std::shared_ptr<const ListenerList> receivers;
        if (!cache) {
            receivers = ListenersNow(*object);
        } else {
            const Transform::ComponentsKey now = object->transform().componentsKey();
            if (!cache->known || !(cache->key == now)) {
                cache->list = ListenersNow(*object);
                cache->key = now;
                cache->known = true;
            }
            if (cache->list->empty()) continue;
            // Copies the shared pointer and not just a reference to the cache, which a handler may
            // cause to be refilled during the loop.
            receivers = cache->list;
        }
        for (auto& [ref, listener] : *receivers) {
            if (!selfRef || !otherRef) return;
            if (!probe.live()) return;
            Component* c = ref.get();
            if (!c || !c->isActiveAndEnabled() || !c->scene().isLoaded()) continue;
            // The name is fetched before the call, since the handler may destroy the collider it
            // depends on and the log would still need it.
            const char* hook = HookName(kind, trigger, selfRef->planar());
            // Exceptions are caught per listener, so one failing handler keeps neither the
            // remaining listeners nor the other contacts from being told.
            try {
                Notify(*listener, kind, trigger, *selfRef, *otherRef);
            } catch (const std::exception& e) {
                Log::Error(
                    fmt::format("Exception in {} of {}: {}", hook, c->ObjectName(), e.what()), c);
            } catch (...) {
                Log::Error(fmt::format("Unknown exception in {} of {}", hook, c->ObjectName()), c);
            }
        }
    }
}

// ---- queries ---------------------------------------------------------------------------------

bool PhysicsSystem::HitsTriggers(QueryTriggerInteraction q) const {
    // An explicit Collide overrides the settings, and only UseGlobal consults them; with any other
    // value triggers are skipped.
    return q == QueryTriggerInteraction::Collide ||
           (q == QueryTriggerInteraction::UseGlobal && settings.queriesHitTriggers);
}

bool PhysicsSystem::Passes(const Collider& c, int layerMask, QueryTriggerInteraction q,
                           const GameObject* ignore) const {
    // Queries see 3D colliders only. The walk up the parents for ignore is left to the end, behind
    // the cheaper tests.
    if (c.planar() || !LayerIn(c.gameObject().layer(), layerMask)) return false;
    if (c.isTrigger && !HitsTriggers(q)) return false;
    return !UnderIgnored(c, ignore);
}

// Answers true once per change, because it stores what it has just seen. A caller that gets true
// must recompute the shape then, or the change is lost.
inline bool PhysicsSystem::TransformChanged(Cached& e, ParentSeen& last) {
    const Transform& t = *e.transform;
    const Transform* parent = t.parent();
    // Colliders made together often share a parent; within one pass its stamp holds.
    if (parent && parent != last.parent) last = {parent, parent->changeStamp()};
    // The local values say nothing about a moved ancestor, which is why the parent's stamp is
    // compared as well. Without a parent it counts as 0.
    const std::uint64_t parentStamp = parent ? last.stamp : 0;
    // Bit for bit, a word at a time and without branches: most colliders stand still.
    const std::uint64_t diff = WordsApart(t.localPosition, e.position) |
                               WordsApart(t.localRotation, e.rotation) |
                               WordsApart(t.localScale, e.scale) | (parentStamp ^ e.parentStamp);
    if (diff == 0) return false;
    e.position = t.localPosition;
    e.rotation = t.localRotation;
    e.scale = t.localScale;
    e.parentStamp = parentStamp;
    return true;
}

// The static casts below rest on the kind that Add found by dynamic cast; a wrong kind would read
// the wrong class. Other goes through the general call at the end.
inline bool PhysicsSystem::FieldsChanged(const Collider& c, ShapeKind kind,
                                         Collider::ShapeKey& key) {
    // The known colliders are final: a direct call, without loading the object's vtable.
    switch (kind) {
        case ShapeKind::Box:
            return static_cast<const BoxCollider&>(c).ShapeFieldsChanged(key);
        case ShapeKind::Sphere:
            return static_cast<const SphereCollider&>(c).ShapeFieldsChanged(key);
        case ShapeKind::Capsule:
            return static_cast<const CapsuleCollider&>(c).ShapeFieldsChanged(key);
        case ShapeKind::Other:
            break;
    }
    return c.ShapeFieldsChanged(key);
}

// Brings shapes_ up to date and, for a query, the grid too. It is const because queries are, and
// it changes only cached data.
void PhysicsSystem::Sync(bool forQuery) const {
    const std::size_t n = cached_.size();
    const bool grid = forQuery && n > kBruteForceColliders;
    ParentSeen last;
    for (std::size_t i = 0; i < n; ++i) {
        Cached& e = cached_[i];
        // Both checks run, so what they keep is always up to date.
        const bool moved = TransformChanged(e, last);
        const bool reshaped = FieldsChanged(*e.collider, e.kind, e.key);
        if ((moved | reshaped) || !e.computed) {
            shapes_[i] = e.collider->worldShape();
            e.computed = true;
            // Steps leave this flag false without touching the grid, so a collider that moves
            // through several steps between two queries is moved in the grid just once.
            e.listed = false;
        }
        // The step has no use for the grid; a query lists what moved since.
        if (grid && !e.listed) {
            // A stale grid is rebuilt from all bounds further down, so moving single items in it
            // first would be wasted work. The item counts as listed in both cases.
            if (!gridStale_) grid_.Move(static_cast<std::uint32_t>(i), shapes_[i].bounds);
            e.listed = true;
        }
    }
    if (!forQuery) return;
    if (!grid) {
        // With 32 colliders or fewer the grid is not kept current. Marking it stale makes UseGrid
        // refuse it, and it is built anew when the count passes the limit.
        gridStale_ = true;
        return;
    }
    if (gridStale_ || grid_.WantsRebuild()) {
        boundsScratch_.clear();
        // The bounds go in by index, so that item i of the grid is collider i, as the callers of
        // Near and AlongRay assume.
        for (const WorldShape& shape : shapes_) boundsScratch_.push_back(shape.bounds);
        grid_.Build(boundsScratch_);
        gridStale_ = false;
    }
}

bool PhysicsSystem::UseGrid(const Vector3& a, const Vector3& b) const {
    // Queries from or to nowhere (infinities, not-a-number) test every collider instead.
    return !gridStale_ && grid_.itemCount() == colliders_.size() && Finite(a) && Finite(b);
}

// Returns a shared buffer that the next call overwrites, so callers must finish with it first.
// Sorting the indexes restores creation order, which the grid's cells do not keep.
const std::vector<std::uint32_t>& PhysicsSystem::Near(const Bounds& region) const {
    std::vector<std::uint32_t>& out = nearScratch_;
    out.clear();
    grid_.NewQuery();
    out = grid_.loose();
    grid_.Gather(region, out);
    std::sort(out.begin(), out.end());
    return out;
}

std::vector<RaycastHit> PhysicsSystem::RaycastAll(const Vector3& origin, const Vector3& direction,
                                                  float maxDistance, int layerMask,
                                                  QueryTriggerInteraction triggers,
                                                  const GameObject* ignore) const {
    std::vector<RaycastHit> hits;
    Vector3 d = direction.normalized();
    // A direction of zero length has no ray. The negated comparison also turns away a maxDistance
    // that is not a number, which a plain test for less than 0 would let through.
    if (d.sqrMagnitude() == 0.0f || !(maxDistance >= 0)) return hits;
    Sync(true);
    std::vector<std::pair<std::uint32_t, ShapeHit>> found;
    const float beyond = Beyond(maxDistance);
    auto consider = [&](std::uint32_t i) {
        const Collider& c = *colliders_[i];
        const WorldShape& shape = shapes_[i];
        if (!RayMeetsBounds(shape.bounds, origin, d, beyond)) return;
        if (!Passes(c, layerMask, triggers, ignore)) return;
        // The exact test uses the true maxDistance; the slack in beyond applies to the quick
        // reject only.
        if (auto hit = shapes::Raycast(shape, origin, d, maxDistance)) found.emplace_back(i, *hit);
    };
    AlongRay(grid_, UseGrid(origin, d), colliders_.size(), origin, d, maxDistance, consider,
             [](float) { return false; });
    // Nearest first, and creation order among equals.
    std::sort(found.begin(), found.end(), [](const auto& x, const auto& y) {
        return x.second.distance < y.second.distance ||
               (x.second.distance == y.second.distance && x.first < y.first);
    });
    hits.reserve(found.size());
    for (const auto& [i, hit] : found)
        hits.push_back({colliders_[i], hit.point, hit.normal, hit.distance});
    return hits;
}

// Shrinks the search as it goes: each hit shortens the reach for the colliders after it. The grid
// walk stops once the best hit lies before the exit of the current cell by more than the grid's
// margin.
std::optional<RaycastHit> PhysicsSystem::Raycast(const Vector3& origin, const Vector3& direction,
                                                 float maxDistance, int layerMask,
                                                 QueryTriggerInteraction triggers,
                                                 const GameObject* ignore) const {
    Vector3 d = direction.normalized();
    if (d.sqrMagnitude() == 0.0f || !(maxDistance >= 0)) return std::nullopt;
    Sync(true);
    // The nearest hit, and among equally near ones the first created: the same in whatever
    // order the colliders are tried.
    std::optional<ShapeHit> best;
    std::uint32_t bestIndex = 0;
    float reach = maxDistance;
    auto consider = [&](std::uint32_t i) {
        const Collider& c = *colliders_[i];
        const WorldShape& shape = shapes_[i];
        if (!RayMeetsBounds(shape.bounds, origin, d, Beyond(reach))) return;
        if (!Passes(c, layerMask, triggers, ignore)) return;
        auto hit = shapes::Raycast(shape, origin, d, reach);
        // Decides ties by index. If collider 8 is hit at distance 5 and then collider 3 at the
        // same distance, 3 replaces it, and a later collider 6 at 5 is dropped.
        if (!hit || (best && hit->distance == best->distance && i > bestIndex)) return;
        best = hit;
        bestIndex = i;
        reach = hit->distance;
    };
    // What lies in cells further on is entered after leaving this one.
    AlongRay(grid_, UseGrid(origin, d), colliders_.size(), origin, d, maxDistance, consider,
             [&](float exit) { return best && best->distance < exit - grid_.margin(); });
    if (!best) return std::nullopt;
    return RaycastHit{colliders_[bestIndex], best->point, best->normal, best->distance};
}

// Either branch visits the colliders in ascending index, so the result is in creation order with
// or without the grid.
std::vector<Collider*> PhysicsSystem::Overlap(const WorldShape& shape, int layerMask,
                                              QueryTriggerInteraction triggers,
                                              const GameObject* ignore) const {
    Sync(true);
    std::vector<Collider*> out;
    auto consider = [&](std::uint32_t i) {
        Collider* c = colliders_[i];
        if (Passes(*c, layerMask, triggers, ignore) && shapes::Overlap(shape, shapes_[i]))
            out.push_back(c);
    };
    if (UseGrid(shape.bounds.min, shape.bounds.max)) {
        for (std::uint32_t i : Near(shape.bounds)) consider(i);
    } else {
        for (std::uint32_t i = 0; i < colliders_.size(); ++i) consider(i);
    }
    return out;
}

// Marches the body along the motion to the first blocked point, narrows that point down, then
// sends the rest of the motion along the surface and repeats. The other solids do not move, and
// mover is written once at the end.
Vector3 PhysicsSystem::MoveAndSlide(Transform& mover, const WorldShape& body, const Vector3& motion,
                                    int layerMask) const {
    const float reach = motion.magnitude();
    // A motion this short leaves mover untouched, and its position is not even set.
    if (reach < 1e-7f) return Vector3::zero();
    // Solids the move could meet; those already overlapped at the start are let go, so a body
    // placed inside a wall can walk out of it.
    Bounds sweep = body.bounds.Expanded({reach, reach, reach});
    Sync(true);
    std::vector<WorldShape> solids;
    auto consider = [&](std::uint32_t i) {
        const Collider& c = *colliders_[i];
        if (c.isTrigger || c.planar() || !LayerIn(c.gameObject().layer(), layerMask)) return;
        if (c.transform().IsChildOf(mover)) return;
        const WorldShape& s = shapes_[i];
        // This also leaves the solid out for the rest of the move, even if the body comes free of
        // it on the way.
        if (!s.bounds.Intersects(sweep) || shapes::Overlap(body, s)) return;
        solids.push_back(s);
    };
    if (UseGrid(sweep.min, sweep.max)) {
        for (std::uint32_t i : Near(sweep)) consider(i);
    } else {
        for (std::uint32_t i = 0; i < colliders_.size(); ++i) consider(i);
    }
    // Gives the index in solids of the first one the body would overlap at this offset, or -1 if
    // the spot is free.
    auto blockerAt = [&](const Vector3& offset) -> int {
        WorldShape moved = shapes::Translated(body, offset);
        for (std::size_t i = 0; i < solids.size(); ++i)
            if (shapes::Overlap(moved, solids[i])) return static_cast<int>(i);
        return -1;
    };

    // The gap left to a surface after a hit, so that the next slide does not start in contact. A
    // radius of 0.5 gives 0.001 and a radius of 3 gives 0.003.
    const float skin = 1e-3f * std::max(1.0f, body.radius);
    Vector3 offset;
    Vector3 remaining = motion;
    // Each round deals with one surface, so a body can slide along a wall and then along the next
    // one. After four rounds what is left of the motion is dropped.
    for (int slide = 0; slide < 4; ++slide) {
        float length = remaining.magnitude();
        if (length < 1e-6f) break;
        // March in steps short enough that no solid is skipped, then bisect the first blocked one.
        float stepLength = std::max(body.radius * 0.25f, 1e-3f);
        // A radius of 0.5 gives steps of 0.125, so a length of 0.3 is marched in 3 steps and a
        // length of 1 in 8. The upper limit bounds the work for long motions.
        int steps = std::clamp(static_cast<int>(std::ceil(length / stepLength)), 1, 4096);
        // Fractions of the remaining motion: lo is the furthest known to be free and hi the
        // nearest known to be blocked. The start counts as free because solids overlapped there
        // were left out.
        float lo = 0, hi = -1;
        int blocker = -1;
        for (int s = 1; s <= steps; ++s) {
            float f = static_cast<float>(s) / static_cast<float>(steps);
            blocker = blockerAt(offset + remaining * f);
            if (blocker >= 0) {
                hi = f;
                break;
            }
            lo = f;
        }
        if (blocker < 0) {
            offset += remaining;
            break;
        }
        // Sixteen halvings shrink the interval 65536 times. After a march of 8 steps, 0.125 of the
        // motion becomes about 0.000002 of it.
        for (int b = 0; b < 16; ++b) {
            float mid = 0.5f * (lo + hi);
            int at = blockerAt(offset + remaining * mid);
            if (at >= 0) {
                hi = mid;
                // Another solid may block earlier than the one the march met, and the normal has
                // to come from the one nearest to the stop.
                blocker = at;
            } else {
                lo = mid;
            }
        }
        Vector3 normal;
        float depth = 0;
        // The normal is measured at hi, where the body just overlaps the solid; at lo there is no
        // overlap to measure. If none is found, the normal points straight back, which cancels the
        // rest of the motion.
        WorldShape blocked = shapes::Translated(body, offset + remaining * hi);
        if (!shapes::Penetration(blocked, solids[static_cast<std::size_t>(blocker)], normal, depth))
            normal = -remaining / length;
        offset += remaining * lo;
        // Backs away from the surface only where there is room, so that in a narrow gap the body
        // is not pushed into the opposite wall.
        if (blockerAt(offset + normal * skin) < 0) offset += normal * skin;
        Vector3 rest = remaining * (1 - lo);
        float into = Vector3::Dot(rest, normal);
        // The rest no longer heads into the surface, so there is nothing to redirect and the move
        // ends here.
        if (into >= 0) break;
        // Takes out the part that points into the surface. A rest of (1, -1, 0) on a floor with
        // normal (0, 1, 0) has an into of -1 and leaves (1, 0, 0).
        remaining = rest - normal * into;
    }
    mover.SetPosition(mover.position() + offset);
    return offset;
}

// ---- debug lines -----------------------------------------------------------------------------

void PhysicsSystem::AddLine(const Vector3& start, const Vector3& end, const Color& color,
                            float duration) {
    if (!settings.debugLines) return;
    const TimeState& t = world_->time();
    // A negative duration counts as 0. The frame number is stored because such a line expires at
    // the very time it is added, and only the frame keeps it visible.
    lines_.push_back({start, end, color, t.unscaledTime + std::max(0.0f, duration), t.frameCount});
}

std::vector<DebugLine> PhysicsSystem::Lines() const {
    const TimeState& t = world_->time();
    std::vector<DebugLine> out;
    // The first condition shows a line throughout its own frame, whatever its duration; the second
    // keeps it for later frames until its time is up.
    for (const DebugLine& line : lines_)
        if (line.frame == t.frameCount || t.unscaledTime < line.expiresAt) out.push_back(line);
    return out;
}

void PhysicsSystem::PruneLines() {
    // Runs after the frame, just before the clocks advance by this frame's length.
    const TimeState& t = world_->time();
    // Looks ahead to the time of the next frame and drops the lines that would no longer show
    // there. At time 10 with a frame of 0.25, a line expiring at 10.25 goes and one expiring at
    // 10.5 stays, in line with the strict comparison in Lines.
    double next = t.unscaledTime + t.unscaledDeltaTime;
    std::erase_if(lines_, [next](const DebugLine& line) { return line.expiresAt <= next; });
}

}  // namespace engine
