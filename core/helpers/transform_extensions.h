#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <random>
#include <utility>
#include <vector>

#include <fmt/format.h>

#include "engine/base/log.h"
#include "engine/engine.h"
#include "engine/ui/rect_transform.h"

namespace core {

/// Handed with each element by `TransformExtensions::AsyncForeach`; `Continue` hands over the next.
class ListDispatcher {
public:
    ListDispatcher() = default;
    ListDispatcher(std::function<void()> onContinue, bool isLast)
        : IsLast(isLast), onContinue_(std::move(onContinue)) {}

    bool IsLast = false;
    void Continue() {
        if (onContinue_) onContinue_();
    }

private:
    std::function<void()> onContinue_;
};

/// Helpers over an object's children, a user-interface rectangle's insets, and lists.
class TransformExtensions {
public:
    using Transform = engine::Transform;

    static std::vector<Transform*> GetChilds(Transform& transform);
    static std::vector<Transform*> GetChilds(Transform& transform,
                                             const std::function<bool(Transform&)>& predicate);
    /// Depth first: each child, then that child's descendants, then the next child.
    static std::vector<Transform*> GetAllChilds(Transform& transform);
    /// Destructions take effect at the end of the frame; indices are those at the call.
    static void DestroyChilds(Transform& transform);
    static void DestroyChildsFrom(Transform& transform, int lastChildIndex);
    static void DestroyChildsExcept(Transform& transform, int childIndex);
    static void DisableChilds(Transform& transform);
    static void DisableChildsExcept(Transform& transform, int childIndex);
    static void DestroyImmidiateChilds(Transform& transform);

    static void SetLeft(engine::RectTransform& rt, float left);
    static void SetRight(engine::RectTransform& rt, float right);
    static void SetTop(engine::RectTransform& rt, float top);
    static void SetBottom(engine::RectTransform& rt, float bottom);

    /// Hands the elements of `list` to `onElement` one at a time; the next comes only when the
    /// element's dispatcher continues. The list is read anew at each step, so it must outlive the
    /// walk. Logs "<position>/<count>" when each callback returns.
    template <class T>
    static void AsyncForeach(std::vector<T>& list,
                             std::function<void(T&, ListDispatcher&)> onElement) {
        HandOver(&list,
                 std::make_shared<std::function<void(T&, ListDispatcher&)>>(std::move(onElement)),
                 0);
    }

    /// Fisher-Yates from the end, on a generator seeded once from the clock.
    template <class T>
    static std::vector<T>& Shuffle(std::vector<T>& list) {
        std::size_t n = list.size();
        while (n > 1) {
            std::uniform_int_distribution<std::size_t> pick(0, n - 1);
            std::size_t k = pick(Rng());
            --n;
            std::swap(list[k], list[n]);
        }
        return list;
    }
    /// Reseeds the shuffling generator (repeatable runs and tests).
    static void SeedShuffle(std::uint64_t seed) { Rng().seed(seed); }

private:
    static std::mt19937_64& Rng();

    template <class T>
    static void HandOver(std::vector<T>* list,
                         std::shared_ptr<std::function<void(T&, ListDispatcher&)>> onElement,
                         std::size_t position) {
        if (position >= list->size()) return;
        auto counter = std::make_shared<std::size_t>(position);
        ListDispatcher dispatcher(
            [list, onElement, counter] {
                ++*counter;
                HandOver(list, onElement, *counter);
            },
            position + 1 == list->size());
        (*onElement)((*list)[position], dispatcher);
        engine::Log::Info(fmt::format("{0}/{1}", *counter, list->size()));
    }
};

}  // namespace core
