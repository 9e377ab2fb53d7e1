#pragma once

#include <vector>

#include "core/profile/player_skin.h"
#include "engine/object/component.h"
#include "engine/object/game_object.h"
#include "games/hub_hunt/customization/customization.h"

namespace hub {

class BuySkins;

/// The store's controller at the hub's store spot: previews colours and hats on the hub
/// character, prices the previewed look and wears it. Entry 0 of `Customizations` is the body
/// (its colour is chosen), entry 1 the hat holder (its hat is chosen). The worn and owned looks
/// are the profile's `PlayerSkin`; every change to them is saved with the profile.
///
/// When created (its fields set by the scene builder first) it shows the worn look and grants the
/// first look to a profile that owns neither its worn colour nor its worn hat. Each frame it shows
/// the current marker when the preview is the worn look. The public operations are bound to the
/// store's buttons; call them on the main thread.
///
/// Indices from stored data are checked before they index anything: a worn colour or hat outside
/// the lists leaves the look as it is, is never granted, and makes the preview not purchasable
/// (logged).
class CharacterCustomization : public engine::Component {
public:
    std::vector<Customization> Customizations;
    engine::Ref<engine::GameObject> BuyButton;
    engine::Ref<engine::GameObject> ChangeButton;
    engine::Ref<engine::GameObject> CURRENTButton;
    engine::Ref<core::PlayerSkin> _currentSkin;
    engine::Ref<BuySkins> _buySkins;

    /// Kept for the scene data's shape; nothing assigns or reads it.
    const Customization& CurrentCustomization() const { return currentCustomization_; }

    /// The previews go back to the worn colour and hat (also the hub's back button).
    void LoadDefaultCharacter();
    void NextMaterialButton();
    void PreviousMaterialButton();
    void NextHATButton();
    void PreviousHATButton();
    /// Wears the previewed look: adds what is not owned yet, stores the worn indices in the
    /// profile and under "CurrentMaterial" and "CurrentHat", and logs "Buy_Material..." and
    /// "Buy_Hat..." (also when the look was owned already). A preview outside the lists is
    /// refused with a warning.
    void ChangeSkinButton();

    /// The previewed colour (entry 0's index) and hat (entry 1's index); -1 without the entry.
    int PreviewColor() const;
    int PreviewHat() const;
    /// Both previewed indices lie within their lists, so the look can be bought or worn.
    bool PreviewIsValid() const;

protected:
    void Awake() override;
    void Update() override;

private:
    void StartChecking();
    void BuyOrCurrent();
    core::PlayerSkin* Skin() const;
    Customization* Entry(std::size_t index);
    const Customization* Entry(std::size_t index) const;
    void SetButtons(bool buy, bool change);

    Customization currentCustomization_;
};

}  // namespace hub
