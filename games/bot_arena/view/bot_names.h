#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace Minigames::Skarnvale::Scripts::Other {

/// The bots' name list: one comma-separated text of invented names, split at the commas as it
/// stands (no trimming), so a name that begins with a blank keeps it.
std::string_view BotNameText();
const std::vector<std::string>& BotNames();

}  // namespace Minigames::Skarnvale::Scripts::Other
