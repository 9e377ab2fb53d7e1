/*
 * Keeps the record types in one process-wide map, built on first use, so lookups and registration
 * share it whatever the order of static initialisation.
 */
#include "engine/store/record_registry.h"

namespace engine::records {

namespace {

std::map<std::string, RecordType, std::less<>>& Table() {
    static std::map<std::string, RecordType, std::less<>> table;
    return table;
}

}  // namespace

namespace detail {
std::vector<std::string>& Open() {
    static std::vector<std::string> open;
    return open;
}
}  // namespace detail

const RecordType* Find(std::string_view fullName) {
    auto found = Table().find(fullName);
    // Map nodes never move and nothing here erases them, so the pointer stays valid across later
    // Add calls.
    return found == Table().end() ? nullptr : &found->second;
}

void Add(RecordType type) {
    std::string name = type.fullName;
    // With a name already present, emplace keeps the first type and drops the new one.
    Table().emplace(std::move(name), std::move(type));
}

bool IsRegistered(std::string_view fullName) {
    return Find(fullName) != nullptr;
}

}  // namespace engine::records
