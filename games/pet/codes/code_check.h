#pragma once

#include <string>

#include "engine/engine.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "engine/ui/text.h"
#include "games/pet/codes/code_data.h"
#include "games/pet/codes/code_popup.h"
#include "games/pet/shop/item_in_shop.h"
#include "games/pet/shop/popup_animate.h"
#include "games/pet/shop/popup_content.h"
#include "games/pet/shop/shop_generate_page.h"

namespace pet {

/// Checks a typed promo code on a tap of `_button`. The text (exactly as typed) must be a code
/// of `_codeDataSO` ("Неправильний код!" otherwise), not entered before on this device ("Цей
/// код вже був введений.") and today (local clock) must lie in one of its windows. An accepted
/// code unlocks a random code-only item not owned yet, shows it, and is stored as a key of its
/// own holding "1", written out at once. With no such item left nothing is picked or stored and
/// "Усі предмети за кодами вже отримано." is shown. Errors play the error sound and keep the
/// window open.
class CodeCheck : public engine::Component {
public:
    CodeDataSO _codeDataSO;
    engine::Ref<engine::InputField> _input;
    engine::Ref<engine::Image> _inputFieldImage;
    Picture _inputFieldNormal;
    Picture _inputFieldError{"", engine::Color::FromRGB(240, 150, 150)};
    engine::Ref<engine::GameObject> _error;
    engine::Ref<engine::Text> _errorMessage;
    engine::Ref<engine::Button> _button;
    std::string _errorCode = "Неправильний код!";
    std::string _errorIntroduced = "Цей код вже був введений.";
    std::string _errorNoItems = "Усі предмети за кодами вже отримано.";
    engine::Ref<CodePopup> _codePopup;
    engine::Ref<ShopGeneratePage> _shopGeneratePage;
    engine::Ref<PopupContent> _popupContent;
    engine::Ref<PopupAnimate> _popupAnimate;
    std::string _inputCode;

    /// Unlocks (stores 1) and returns a random code-only item not owned; empty when none is left.
    ItemRef OpenRandomItem();
    void Check();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void ShowError(const std::string& message);
    void ResetLook();

    int _tap = -1;
};

}  // namespace pet
