#pragma once

#include "engine/engine.h"
#include "engine/ui/button.h"

namespace services {

/// The consent canvas's wiring: when it starts, each button loses every click listener and gets
/// one: `ShowPP` opens the privacy-policy document, `Accept` and `Cancle` answer through
/// `AdManager::Instance` (nothing happens while there is none).
class GDPR : public engine::Component {
public:
    engine::Ref<engine::Button> ShowPP;
    engine::Ref<engine::Button> Accept;
    engine::Ref<engine::Button> Cancle;

protected:
    void Start() override;
};

/// The template "CanvasGDPR": a canvas above the game with the question and the three buttons
/// "ShowPP", "Accept" and "Cancle", wired by a `GDPR` component on its root.
engine::Prefab CanvasGDPRPrefab();

}  // namespace services
