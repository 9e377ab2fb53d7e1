#pragma once

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "engine/store/json_record.h"

namespace Tavrel::CsvTools {

/// A dictionary the JSON codec can store: it is written as two lists, `keys` and `values`, filled
/// from the entries just before writing; after reading, the entries are rebuilt from the lists
/// (a key met twice keeps its later value; entries past the shorter list are dropped).
template <class K, class V>
class SerializableDictionary : public std::map<K, V> {
public:
    std::vector<K> keys;
    std::vector<V> values;

    void OnBeforeWrite() {
        keys.clear();
        values.clear();
        for (const auto& [key, value] : *this) {
            keys.push_back(key);
            values.push_back(value);
        }
    }

    void OnAfterRead() {
        this->clear();
        const std::size_t n = std::min(keys.size(), values.size());
        for (std::size_t i = 0; i < n; ++i) (*this)[keys[i]] = values[i];
    }

    static constexpr const char* JsonType = "SerializableDictionary";
    static void Fields(engine::json::Fields<SerializableDictionary>& f) {
        f("keys", &SerializableDictionary::keys);
        f("values", &SerializableDictionary::values);
    }
};

using StringStringDictionary = SerializableDictionary<std::string, std::string>;
using StringIntDictionary = SerializableDictionary<std::string, int>;

}  // namespace Tavrel::CsvTools
