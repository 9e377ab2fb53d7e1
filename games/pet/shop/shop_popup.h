#pragma once

#include "engine/engine.h"
#include "engine/ui/text.h"
#include "games/pet/kit/canvas_animation.h"
#include "games/pet/kit/scale_animation.h"

namespace pet {

/// The clothes shop's window, closed at start. Its balance label follows the wallet while the
/// window's parent is active; the back key pressed this frame closes it unless an item popup's
/// backdrop ("PopupBlock", "PopupBlock 2") or the code window ("Code") is open.
class ShopPopup : public engine::Component {
public:
    engine::Ref<CanvasAnimation> _popupCanvasAnimation;
    engine::Ref<CanvasAnimation> _canvasAnimation;
    engine::Ref<ScaleAnimation> _scaleAnimation;
    engine::Ref<engine::GameObject> GamePanel;
    engine::Ref<CanvasAnimation> GamePanelAnimation;
    engine::Ref<ScaleAnimation> ScaleGamePanel;
    engine::Ref<engine::GameObject> _panel;
    engine::Ref<engine::Text> _money;
    engine::Ref<engine::GameObject> happy;

    void Show();
    void Hide();
    void ShowGamePanel();
    void HideGamePanel();

protected:
    void Start() override;
    void Update() override;

private:
    void WriteMoney(int balance);

    int _end = -1;
    int _gameEnd = -1;
};

}  // namespace pet
