#pragma once

#include "engine/engine.h"

namespace pet::pet_shop {

/// The dress-up part of "Pet Care": the pet's two bodies (plain, and in its jacket) under
/// `petBody`, the outfit on it, the "ClothesShopButton" and the shop window with its pages, the
/// item popups and the promo code window ("CodeButton", "Code"). `happy` shows while the shop
/// is closed (may be null).
void BuildShop(engine::Scene& scene, engine::Transform& canvas, engine::GameObject& petBody,
               engine::GameObject* happy);

/// The pet figure's height.
inline constexpr float kPetHeight = 3.2f;

}  // namespace pet::pet_shop
