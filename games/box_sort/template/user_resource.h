#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <stdexcept>
#include <vector>

#include "engine/base/object.h"
#include "games/box_sort/template/item_artifact.h"
#include "games/box_sort/template/item_inventory.h"

namespace game_template {

/// The list a collection works on: its own (shared with whoever handed it over), or one that lives
/// inside an object (a manager's record), reached only while that object lives. It never dangles:
/// once the owner is destroyed, or when there is no list, `get()` is nullptr.
template <class T>
class ItemList {
public:
    ItemList() : shared_(std::make_shared<std::vector<T>>()) {}
    /// No list at all.
    static ItemList None() { return ItemList(nullptr); }
    static ItemList Shared(std::shared_ptr<std::vector<T>> list) {
        return ItemList(std::move(list));
    }
    /// `list` inside `owner`, valid for as long as `owner` lives.
    static ItemList Inside(std::vector<T>& list, const engine::Object& owner) {
        ItemList bound(nullptr);
        bound.inside_ = &list;
        bound.life_ = owner.Life();
        return bound;
    }

    std::vector<T>* get() const {
        if (shared_) return shared_.get();
        return (life_ && life_->alive) ? inside_ : nullptr;
    }
    /// False once the owner of an inside list is gone (or there is no list).
    explicit operator bool() const { return get() != nullptr; }

private:
    explicit ItemList(std::shared_ptr<std::vector<T>> list) : shared_(std::move(list)) {}

    std::shared_ptr<std::vector<T>> shared_;
    std::vector<T>* inside_ = nullptr;
    std::shared_ptr<engine::LifeToken> life_;
};

/// A resource of one kind, with a callback told of each change (id, amount).
class UserResource {
public:
    virtual ~UserResource() = default;

    TypeResources type = TypeResources::None;
    /// May be empty. Called on the main thread, inside the change that it reports.
    std::function<void(std::int32_t id, std::int64_t value)> eventChangeValue;

    virtual void AddValue(std::int32_t id, std::int64_t value) = 0;
    virtual void SubValue(std::int32_t id, std::int64_t value) = 0;
    virtual std::int64_t GetValue(std::int32_t id) const = 0;

    void InvokeEventChange(std::int32_t id, std::int64_t value) {
        if (eventChangeValue) eventChangeValue(id, value);
    }
};

/// A resource kept as a list of items of class `T`. Its own operations are not implemented: the
/// two kinds below implement them.
template <class T>
class UserResourceInventory : public UserResource {
public:
    ItemList<T> itemCollections;

    /// The items, or nullptr when the collection has no list.
    std::vector<T>* CollectionsValue() const { return itemCollections.get(); }

    virtual void SetValue(ItemList<T>) {
        throw std::logic_error("UserResourceInventory::SetValue is not implemented");
    }
    void AddValue(std::int32_t, std::int64_t) override {
        throw std::logic_error("UserResourceInventory::AddValue is not implemented");
    }
    void SubValue(std::int32_t, std::int64_t) override {
        throw std::logic_error("UserResourceInventory::SubValue is not implemented");
    }
    std::int64_t GetValue(std::int32_t) const override {
        throw std::logic_error("UserResourceInventory::GetValue is not implemented");
    }

protected:
    T* FirstWithId(std::int32_t id) const {
        auto* list = CollectionsValue();
        if (!list) return nullptr;
        for (auto& item : *list)
            if (item.idItem == id) return &item;
        return nullptr;
    }
    /// The list, or a clear error when there is none to add to.
    std::vector<T>& List() const {
        auto* list = CollectionsValue();
        if (!list) throw std::logic_error("the resource has no item list");
        return *list;
    }
};

/// Amounts by id (`T` is an `ItemResources`); every change is announced with its id.
template <class T>
class UserResourceItem : public UserResourceInventory<T> {
public:
    /// The collection works on `list` itself from now on.
    void SetValue(ItemList<T> list) override { this->itemCollections = std::move(list); }

    T* GetItemById(std::int32_t id) const { return this->FirstWithId(id); }

    std::int64_t GetValue(std::int32_t id) const override {
        const T* item = GetItemById(id);
        return item ? item->Value() : 0;
    }

    /// Adds to the item of that id, or appends one holding `valueAdd`; announces (id, valueAdd).
    void AddValue(std::int32_t idItem, std::int64_t valueAdd) override {
        if (T* item = GetItemById(idItem)) {
            item->Add(valueAdd);
        } else {
            T added;
            added.idItem = idItem;
            added.value = valueAdd;
            this->List().push_back(added);
        }
        this->InvokeEventChange(idItem, valueAdd);
    }

    /// Subtracts from the item of that id (it stops at 0) and announces (id, -value), the asked
    /// amount; no item, no change and no announcement.
    void SubValue(std::int32_t id, std::int64_t value) override {
        T* item = GetItemById(id);
        if (!item) return;
        item->Sub(value);
        this->InvokeEventChange(id, value == std::numeric_limits<std::int64_t>::min()
                                        ? std::numeric_limits<std::int64_t>::max()
                                        : -value);
    }

    /// Sets the item's amount and announces the new amount, or adds as `AddValue` does.
    void AddOrOverrideValue(std::int32_t id, std::int64_t value) {
        if (T* item = GetItemById(id)) {
            item->value = value;
            this->InvokeEventChange(id, value);
        } else {
            AddValue(id, value);
        }
    }
};

/// Pieces of items (`T` an `ItemArtifact`): stackable kinds add up per id, held at
/// `limitStackCount`; distinct kinds are counted over every entry of the id. No change is
/// announced.
template <class T>
class UserResourceCollectionItem : public UserResourceInventory<T> {
public:
    std::int32_t limitStackCount = std::numeric_limits<std::int32_t>::max();
    bool isCanStack = false;

    void SetValue(ItemList<T> list) override {
        this->itemCollections = std::move(list);
        if (auto* items = this->CollectionsValue())
            for (auto& item : *items) item.type = this->type;
        isCanStack = T().IsCanStack();
    }

    T* GetItemById(std::int32_t id) const { return this->FirstWithId(id); }

    void AddValue(std::int32_t idItem, std::int64_t valueAdd) override {
        if (!isCanStack) return;
        if (T* item = GetItemById(idItem)) {
            item->Add(valueAdd);
            item->fragment = std::min(item->fragment, limitStackCount);
            return;
        }
        T added;
        added.idItem = idItem;
        added.fragment = ItemStack::Cut(valueAdd);
        added.level = 1;
        this->List().push_back(added);
    }

    void SubValue(std::int32_t idItem, std::int64_t number) override {
        T* item = GetItemById(idItem);
        if (item && item->IsCanStack()) item->Sub(number);
    }

    std::int64_t GetValue(std::int32_t id) const override {
        auto* items = this->CollectionsValue();
        if (!items) return 0;
        if (isCanStack) {
            const T* item = GetItemById(id);
            return item ? item->Value() : 0;
        }
        std::int64_t sum = 0;
        for (const auto& item : *items)
            if (item.idItem == id) sum += item.Value();
        return sum;
    }
};

}  // namespace game_template
