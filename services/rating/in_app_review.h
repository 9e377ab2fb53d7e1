#pragma once

#include "engine/engine.h"

namespace services {

/// Opens the review panel at start after a won hunt round ("Win" = 1) until the player chose to
/// review ("Reviewed" = 1). The buttons' own wiring closes the panel.
class InAppReview : public engine::Component {
public:
    static constexpr const char* kWinKey = "Win";
    static constexpr const char* kReviewedKey = "Reviewed";

    engine::Ref<engine::GameObject> ReviewPanel;

    /// Stores "Reviewed" = 1: the panel never shows again.
    void Review();
    /// Stores "Win" = 0: the panel shows again after the next win.
    void NotReview();

protected:
    void Start() override;
};

}  // namespace services
