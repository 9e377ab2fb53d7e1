/*
 * Carries a coin from its start to its payment in one routine: wait, fly and fade, then arrive.
 * Value and target are stored beforehand, but the target is resolved only after the wait and the
 * value is paid only on arrival.
 */
#include "games/pet/coins/ui_coin.h"

#include <algorithm>
#include <string>

#include "core/profile/wallet.h"
#include "engine/ui/rect_transform.h"
#include "games/pet/sound/sound_controller.h"

namespace pet {

using namespace engine;

namespace {

// Where an object stands in its parent's plane: a UI object's anchored place plus its local
// position, any other object's world position.
Vector3 PlaceOf(GameObject& go) {
    if (auto* rt = go.GetComponent<RectTransform>()) {
        Vector3 local = go.transform().localPosition;
        return {rt->anchoredPosition.x + local.x, rt->anchoredPosition.y + local.y, local.z};
    }
    return go.transform().position();
}

void MoveBy(GameObject& go, Vector3 step) {
    if (go.GetComponent<RectTransform>())
        go.transform().localPosition = go.transform().localPosition + step;
    else
        go.transform().SetPosition(go.transform().position() + step);
}

}  // namespace

void UICoin::SetValue(int value) {
    _value = value;
    if (Text* t = _text.get()) t->text = "+" + std::to_string(value);
}

void UICoin::StartAnimation() {
    StartRoutine(Fly());
}

Routine UICoin::Fly() {
    if (_timeWait > 0) co_await Seconds(_timeWait);
    if (_timeToUp > 0) {
        GameObject* target = _targetPosition.get();
        // The velocity is fixed once, so a target that moves later is not followed: 300 units in
        // 1.5 s gives 200 units a second. Without a target the coin stays in place but still fades
        // and pays.
        const Vector3 velocity =
            target ? (PlaceOf(*target) - PlaceOf(gameObject())) / _timeToUp : Vector3::zero();
        // A fade time of 0 or less leaves the alpha unchanged. A fade of 0.5 s in a flight of 1 s
        // reaches 0 halfway, and the max below holds it there.
        const float alphaRate = _timeAlpha > 0 ? 1 / _timeAlpha : 0;
        float t = 0;
        while (t < _timeToUp) {
            const float dt = Time::deltaTime();
            t += dt;
            MoveBy(gameObject(), velocity * dt);
            if (CanvasGroup* g = _canvasGroup.get())
                g->alpha = std::max(0.f, g->alpha - alphaRate * dt);
            co_await NextFrame();
        }
    }
    Arrive();
}

void UICoin::Arrive() {
    core::Wallet::Add(_value);
    // The handler is moved out and the field cleared before the call, so it can't run twice from
    // this field. The explicit nullptr is needed because a moved-from std::function has an
    // unspecified state.
    if (auto paid = std::move(MoneyAdd)) {
        MoneyAdd = nullptr;
        paid();
    }
    Managers::SoundController::Call(&Managers::SoundController::GetMoney);
    Destroy(&gameObject());
}

}  // namespace pet
