/*
 * Moves the image's fill part of the way to `Value` each frame and prints the result. The image
 * itself holds the current progress, so there is no second copy to keep in step.
 */
#include "core/scene/progress_loader.h"

#include <cmath>

#include <fmt/args.h>
#include <fmt/format.h>

namespace core {

std::string ProgressLoader::FormatPercent(const std::string& format, float fill) {
    // Rounds to the nearest whole number, so a fill of 0.996 already reads 100.
    long percent = std::lround(fill * 100.0f);
    try {
        return fmt::vformat(format, fmt::make_format_args(percent));
    } catch (const fmt::format_error&) {
        // A designer's format that fmt cannot read: show the number rather than nothing.
        return std::to_string(percent);
    }
}

void ProgressLoader::Update() {
    engine::Image* image = ProgressImage.get();
    if (!image) return;
    float t = engine::Mathf::Clamp01(ProgressSpeed * engine::Time::deltaTime());
    // At speed 12 and a frame of 1/60 s, `t` is 0.2 and `s` is 0.104, so about a tenth of the gap
    // closes. The clamp on `t` keeps a long frame from overshooting.
    float s = 3 * t * t - 2 * t * t * t;
    float fill = image->fillAmount();
    image->SetFillAmount(fill * (1 - s) + Value * s);
    if (engine::Text* label = ProgressValue.get())
        label->text = FormatPercent(ProgressValueFormat, image->fillAmount());
}

}  // namespace core
