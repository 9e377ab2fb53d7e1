#pragma once

#include <cstddef>
#include <iterator>
#include <vector>

namespace engine::detail {

/// Appends to a bounded record: once `limit` is reached the oldest half goes, so a long desktop
/// session keeps memory bounded without shifting the list on every entry. A limit of 0 records
/// nothing.
template <class T>
void AppendBounded(std::vector<T>& list, T entry, std::size_t limit) {
    if (limit == 0) return;
    if (list.size() >= limit) {
        const std::size_t drop = list.size() - limit / 2;
        list.erase(list.begin(), list.begin() + static_cast<std::ptrdiff_t>(drop));
    }
    list.push_back(std::move(entry));
}

template <class T>
void TrimTo(std::vector<T>& list, std::size_t limit) {
    if (list.size() > limit)
        list.erase(list.begin(), list.begin() + static_cast<std::ptrdiff_t>(list.size() - limit));
}

}  // namespace engine::detail
