/*
 * Keeps the fill amount within 0 to 1 and cuts a rectangle down to its filled part.
 */
#include "engine/ui/image.h"

#include <cmath>

namespace engine {

void Image::SetFillAmount(float amount) {
    fillAmount_ = std::isnan(amount) ? 0.0f : Mathf::Clamp01(amount);
}

Rect Image::FilledRect(const Rect& rect) const {
    if (type != Type::Filled) return rect;
    Rect r = rect;
    if (fillMethod == FillMethod::Horizontal) {
        r.width = rect.width * fillAmount_;
        // Holds the right edge still: x 10, width 200 and fill 0.25 give width 50 at x 160.
        if (fillOrigin == static_cast<int>(OriginHorizontal::Right)) r.x = rect.xMax() - r.width;
    } else if (fillMethod == FillMethod::Vertical) {
        r.height = rect.height * fillAmount_;
        if (fillOrigin == static_cast<int>(OriginVertical::Top)) r.y = rect.yMax() - r.height;
    }
    return r;
}

}  // namespace engine
