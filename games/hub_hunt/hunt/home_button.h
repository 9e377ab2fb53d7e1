#pragma once

#include "engine/object/component.h"

namespace hunt {

/// The end screens' home button: loads the loading scene (build position 0), which opens the hub
/// again; destroys the scene's banner; and with the analytics flag set logs
/// "Home_Button_Pressed" with the round's scene name (the load takes effect after the frame).
class HomeButton : public engine::Component {
public:
    void ButtonHome();
    /// `Baner::DestroyAd` on the scene's banner, when there is one.
    void BannerDestroy();
};

}  // namespace hunt
