/*
 * Maps a need kind to its fixed lowercase word; a value outside the four cases leaves the switch
 * and also gives "eat".
 */
#include "games/pet/avatar/need_kinds.h"

namespace pet {

std::string NeedName(core::TypePopup kind) {
    switch (kind) {
        case core::TypePopup::eat:
            return "eat";
        case core::TypePopup::gas:
            return "gas";
        case core::TypePopup::sleep:
            return "sleep";
        case core::TypePopup::o2:
            return "o2";
    }
    return "eat";
}

}  // namespace pet
