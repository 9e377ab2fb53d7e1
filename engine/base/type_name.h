#pragma once

#include <string>
#include <typeinfo>

namespace engine {

/// The simple name of a type, without namespaces or template arguments' namespaces stripped
/// ("core::TimeService" gives "TimeService"). Objects and stored keys are named after it.
std::string SimpleTypeName(const std::type_info& type);

template <class T>
const std::string& TypeName() {
    static const std::string name = SimpleTypeName(typeid(T));
    return name;
}

}  // namespace engine
