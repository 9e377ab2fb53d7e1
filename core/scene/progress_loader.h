#pragma once

#include <string>

#include "engine/engine.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace core {

/// Eases a bar toward `Value` every frame with a smooth step and shows the shown fill as a
/// percentage.
class ProgressLoader : public engine::Component {
public:
    float Value = 0;
    std::string ProgressValueFormat = "{0}%";
    float ProgressSpeed = 12;
    engine::Ref<engine::Image> ProgressImage;
    engine::Ref<engine::Text> ProgressValue;

    /// The text for a shown fill (0..1): the format with {0} as the whole percentage.
    static std::string FormatPercent(const std::string& format, float fill);

protected:
    void Update() override;
};

}  // namespace core
