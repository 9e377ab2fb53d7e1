/*
 * Blends an image's fill toward a value that other code sets, by a share that depends on the frame
 * time.
 */
#include "games/pet/needs/smooth_fill_amount.h"

#include <algorithm>

namespace pet {

using namespace engine;

void SmoothFillAmount::Start() {
    _image = gameObject().GetComponent<Image>();
}

void SmoothFillAmount::Update() {
    Image* image = _image.get();
    if (!image) return;
    // At speed 5 a frame of 0.02 s gives t = 0.1 and a share of 0.028; a frame of 0.2 s or longer
    // reaches Value at once.
    const float t = std::clamp(speed * Time::deltaTime(), 0.f, 1.f);
    const float e = t * t * (3 - 2 * t);
    image->SetFillAmount(image->fillAmount() * (1 - e) + Value * e);
}

}  // namespace pet
