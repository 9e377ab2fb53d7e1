/*
 * Maps the row-by-row anchor index to fractions: `MiddleRight`, 5, gives (1, 0.5).
 */
#include "engine/ui/text.h"

namespace engine {

Vector2 Text::AlignmentPoint(TextAnchor anchor) {
    int i = static_cast<int>(anchor);
    return {(i % 3) * 0.5f, 1.0f - (i / 3) * 0.5f};
}

}  // namespace engine
