#pragma once

#include <memory>
#include <vector>

#include "engine/store/json_record.h"

namespace core {

/// The kind of a pet need, stored as its integer value.
enum class TypePopup { eat = 0, gas = 1, sleep = 2, o2 = 3 };

/// The saved state of one need bar.
struct ProgressItem {
    core::TypePopup TypePopup = TypePopup::eat;
    float Fill = 0;

    static constexpr const char* JsonType = "ProgressItem";
    static void Fields(engine::json::Fields<ProgressItem>& f) {
        f("TypePopup", &ProgressItem::TypePopup);
        f("Fill", &ProgressItem::Fill);
    }
};

/// The saved skins: owned colour and hat indices in the order they were added, and the worn ones.
struct SkinInfo {
    std::vector<int> AvaliableMaterials;
    std::vector<int> AvaliableHats;
    int CurrentMaterial = 0;
    int CurrentHat = 0;

    static constexpr const char* JsonType = "SkinInfo";
    static void Fields(engine::json::Fields<SkinInfo>& f) {
        f("AvaliableMaterials", &SkinInfo::AvaliableMaterials);
        f("AvaliableHats", &SkinInfo::AvaliableHats);
        f("CurrentMaterial", &SkinInfo::CurrentMaterial);
        f("CurrentHat", &SkinInfo::CurrentHat);
    }
};

}  // namespace core
