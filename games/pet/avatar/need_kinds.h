#pragma once

#include <string>

#include "core/profile/profile_records.h"

namespace pet {

/// The name of a need kind as the analytics events and the avatar's triggers spell it: "eat",
/// "gas", "sleep", "o2".
std::string NeedName(core::TypePopup kind);

}  // namespace pet
