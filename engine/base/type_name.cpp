/*
 * Turns a type's mangled name into a readable one, falling back to the raw name when demangling
 * fails, and cuts off the enclosing namespaces.
 */
#include "engine/base/type_name.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

namespace engine {

std::string SimpleTypeName(const std::type_info& type) {
    int status = 0;
    // The demangler allocates its result with malloc, so `std::free` has to release it.
    std::unique_ptr<char, void (*)(void*)> demangled(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    std::string full = (status == 0 && demangled) ? demangled.get() : type.name();
    // Drop the namespaces of the outer name only: "a::b::Name<x::Y>" -> "Name<x::Y>".
    std::size_t angle = full.find('<');
    std::string head = full.substr(0, angle);
    std::size_t colon = head.rfind("::");
    if (colon != std::string::npos) full = full.substr(colon + 2);
    return full;
}

}  // namespace engine
