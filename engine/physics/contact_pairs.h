#pragma once

#include <algorithm>
#include <compare>
#include <cstdint>
#include <map>
#include <vector>

#include "engine/base/object.h"

namespace engine {

enum class ContactPhase { Enter, Stay, Exit };

/// Which pairs of colliders are in contact, and the Enter / Stay / Exit deliveries that follow
/// from a step's pairs or from a collider leaving. It knows nothing of shapes: a physics (the 3D
/// one, a 2D one beside it) finds the pairs touching now and hands them over; the book keeps
/// what was there before and calls back. `C` is the physics' collider type (an `Object`).
///
/// Deliveries go through the `deliver` functor given to each call:
///
///     deliver(C& self, C& other, ContactPhase phase, bool trigger, const Probe& probe)
///
/// once per side that is to hear it. `probe.live()` tells whether the contact still exists
/// (always true for an Exit): a handler called earlier may have ended it, and the caller then
/// stops calling further listeners. The functor may run game code, and game code may re-enter
/// the book through `Leave` (a collider disabled or destroyed inside a handler); every delivery
/// after such a change looks its contact up again and skips what is gone. Main thread only.
template <class C>
class ContactPairs {
public:
    /// A pair as a step finds it: `a` is the collider with the lower instance id.
    struct Key {
        std::uint64_t lo;
        std::uint64_t hi;
        bool trigger;
        friend auto operator<=>(const Key&, const Key&) = default;
    };
    struct Found {
        Key key;
        C* a;
        C* b;
    };
    class Probe;

    /// Takes the pairs touching now (`current`, any order; sorted here) and delivers, in this
    /// order: the Exits of known contacts missing from it, then, pair by pair in key order (so in
    /// creation order of the colliders), the Enters of new ones and the Stays of the others. The
    /// lower side of a pair hears first. A side that did not hear the Enter (the pair ended
    /// before its turn) hears no Stay and no Exit.
    template <class Deliver>
    void Update(std::vector<Found>& current, Deliver&& deliver);

    /// Ends every contact of the collider with instance id `id` at once. The other side always
    /// hears the Exit; the leaving side only when `leavingHears`.
    template <class Deliver>
    void Leave(std::uint64_t id, bool leavingHears, Deliver&& deliver);

    bool InContact(const C& a, const C& b) const {
        auto x = a.GetInstanceID(), y = b.GetInstanceID();
        if (x > y) std::swap(x, y);
        return contacts_.count(Key{x, y, false}) || contacts_.count(Key{x, y, true});
    }
    int size() const { return static_cast<int>(contacts_.size()); }

private:
    struct Contact {
        Ref<C> a;
        Ref<C> b;
        bool enteredA = false;
        bool enteredB = false;
    };
    using Map = std::map<Key, Contact>;
    struct Cursor {
        typename Map::iterator it;
        std::uint64_t erasedAt = 0;
        bool found = false;
    };

    bool Find(const Key& key, Cursor& cursor) {
        // Iterators stay valid until their contact is erased, so look again only after an erase.
        if (cursor.found && cursor.erasedAt == erased_) return true;
        cursor.erasedAt = erased_;
        cursor.it = contacts_.find(key);
        cursor.found = cursor.it != contacts_.end();
        return cursor.found;
    }
    bool Whole(const Key& key, Cursor& at) {
        return Find(key, at) && at.it->second.a && at.it->second.b;
    }
    template <class Deliver>
    void Begin(const Key& key, Cursor& at, Deliver& deliver);
    template <class Deliver>
    void Continue(const Key& key, Cursor& at, Deliver& deliver);
    template <class Deliver>
    void End(const Key& key, const Contact& contact, bool toA, bool toB, Deliver& deliver);

    Map contacts_;
    // Contacts erased by `Leave` so far; a cursor from before looks its key up again.
    std::uint64_t erased_ = 0;
};

template <class C>
class ContactPairs<C>::Probe {
public:
    /// The contact this delivery is about still exists.
    bool live() const { return !book_ || book_->Find(key_, *cursor_); }

private:
    friend class ContactPairs<C>;
    Probe(ContactPairs* book, const Key& key, Cursor* cursor)
        : book_(book), key_(key), cursor_(cursor) {}
    ContactPairs* book_;
    Key key_;
    Cursor* cursor_;
};

template <class C>
template <class Deliver>
void ContactPairs<C>::Update(std::vector<Found>& current, Deliver&& deliver) {
    std::sort(current.begin(), current.end(),
              [](const Found& x, const Found& y) { return x.key < y.key; });
    // Merge with the known contacts: ends first, then begins and stays in pair order. The
    // cursors stay good until a handler's removal erases contacts (see Find).
    struct Pending {
        Key key;
        Cursor at;
        bool begins;
    };
    std::vector<Pending> ends, actives;
    auto it = contacts_.begin();
    std::size_t k = 0;
    while (it != contacts_.end() || k < current.size()) {
        if (k >= current.size() || (it != contacts_.end() && it->first < current[k].key)) {
            ends.push_back({it->first, {it, erased_, true}, false});
            ++it;
        } else if (it == contacts_.end() || current[k].key < it->first) {
            const Found& f = current[k];
            auto added = contacts_.emplace_hint(it, f.key, Contact{Ref<C>(f.a), Ref<C>(f.b)});
            actives.push_back({f.key, {added, erased_, true}, true});
            ++k;
        } else {
            actives.push_back({it->first, {it, erased_, true}, false});
            ++it;
            ++k;
        }
    }
    for (Pending& end : ends) {
        if (!Find(end.key, end.at)) continue;
        Contact contact = end.at.it->second;
        contacts_.erase(end.at.it);  // an ended pair, which no other cursor refers to
        End(end.key, contact, true, true, deliver);
    }
    for (Pending& active : actives) {
        if (active.begins)
            Begin(active.key, active.at, deliver);
        else
            Continue(active.key, active.at, deliver);
    }
}

template <class C>
template <class Deliver>
void ContactPairs<C>::Leave(std::uint64_t id, bool leavingHears, Deliver&& deliver) {
    std::vector<Key> ended;
    for (auto& [key, contact] : contacts_)
        if (key.lo == id || key.hi == id) ended.push_back(key);
    for (const Key& key : ended) {
        auto it = contacts_.find(key);
        if (it == contacts_.end()) continue;
        Contact contact = it->second;
        contacts_.erase(it);
        ++erased_;
        const bool leavingIsA = key.lo == id;
        End(key, contact, leavingIsA ? leavingHears : true, leavingIsA ? true : leavingHears,
            deliver);
    }
}

template <class C>
template <class Deliver>
void ContactPairs<C>::Begin(const Key& key, Cursor& at, Deliver& deliver) {
    if (!Whole(key, at)) return;
    at.it->second.enteredA = true;
    deliver(*at.it->second.a, *at.it->second.b, ContactPhase::Enter, key.trigger,
            Probe(this, key, &at));
    if (!Whole(key, at)) return;
    at.it->second.enteredB = true;
    deliver(*at.it->second.b, *at.it->second.a, ContactPhase::Enter, key.trigger,
            Probe(this, key, &at));
}

template <class C>
template <class Deliver>
void ContactPairs<C>::Continue(const Key& key, Cursor& at, Deliver& deliver) {
    if (!Whole(key, at)) return;
    if (at.it->second.enteredA)
        deliver(*at.it->second.a, *at.it->second.b, ContactPhase::Stay, key.trigger,
                Probe(this, key, &at));
    if (!Whole(key, at)) return;
    if (at.it->second.enteredB)
        deliver(*at.it->second.b, *at.it->second.a, ContactPhase::Stay, key.trigger,
                Probe(this, key, &at));
}

template <class C>
template <class Deliver>
void ContactPairs<C>::End(const Key& key, const Contact& contact, bool toA, bool toB,
                          Deliver& deliver) {
    if (toA && contact.enteredA && contact.a && contact.b)
        deliver(*contact.a, *contact.b, ContactPhase::Exit, key.trigger,
                Probe(nullptr, key, nullptr));
    if (toB && contact.enteredB && contact.a && contact.b)
        deliver(*contact.b, *contact.a, ContactPhase::Exit, key.trigger,
                Probe(nullptr, key, nullptr));
}

}  // namespace engine
