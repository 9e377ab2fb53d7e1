/*
 * Takes positions from a stack of open ones until one has enough done boxes; false means that the
 * open positions or the budget ran out.
 */
#pragma once

#include <algorithm>
#include <set>
#include <vector>

namespace boxsorttest {

/// A test-only depth-first solver of a board: boxes bottom figure first, `m` slots each; true when
/// some order of legal moves leaves `goal` boxes done.
inline bool Solvable(const std::vector<std::vector<int>>& start, int m, int goal,
                     int budget = 400000) {
    auto done = [m](const std::vector<int>& b) {
        if (static_cast<int>(b.size()) != m) return false;
        for (int v : b)
            if (v != b.back()) return false;
        return true;
    };
    std::set<std::vector<std::vector<int>>> seen;
    std::vector<std::vector<std::vector<int>>> open = {start};
    while (!open.empty() && budget-- > 0) {
        std::vector<std::vector<int>> s = std::move(open.back());
        open.pop_back();
        int doneCount = 0;
        for (const auto& b : s) doneCount += done(b) ? 1 : 0;
        if (doneCount >= goal) return true;
        // Sorted, so that boards differing only in box order count as one position: {1}, {2} and
        // {2}, {1}.
        std::vector<std::vector<int>> key = s;
        std::sort(key.begin(), key.end());
        // A move can often be undone by the next one, so without this the search would go round in
        // circles until the budget is spent.
        if (!seen.insert(key).second) continue;
        for (std::size_t i = 0; i < s.size(); ++i) {
            if (s[i].empty() || done(s[i])) continue;
            for (std::size_t j = 0; j < s.size(); ++j) {
                if (i == j || done(s[j])) continue;
                // The empty test comes first because back() on an empty vector is undefined.
                const bool fits = s[j].empty() ||
                                  (static_cast<int>(s[j].size()) < m && s[j].back() == s[i].back());
                if (!fits) continue;
                std::vector<std::vector<int>> t = s;
                t[j].push_back(t[i].back());
                t[i].pop_back();
                open.push_back(std::move(t));
            }
        }
    }
    return false;
}

}  // namespace boxsorttest
