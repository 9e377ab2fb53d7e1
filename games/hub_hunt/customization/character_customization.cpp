/*
 * Turns arrow presses into a previewed look, works out whether that look is worn, owned, for sale
 * or unavailable, and writes a chosen look into the profile. The arrow handlers step one entry's
 * index and then call BuyOrCurrent, which compares the preview with the owned lists and either
 * shows a button or hands a price to BuySkins. Update runs each frame and overrides those buttons
 * while the preview equals the worn look. The preview lives only in the entries' indices until
 * ChangeSkinButton copies it into the PlayerSkin. LoadDefaultCharacter has to run before
 * StartChecking, which reads the indices it loads.
 */
#include "games/hub_hunt/customization/character_customization.h"

#include <algorithm>
#include <string>

#include <fmt/format.h>

#include "core/profile/data_json.h"
#include "engine/base/log.h"
#include "engine/store/player_prefs.h"
#include "games/hub_hunt/customization/buy_skins.h"
#include "services/analytics/game_analytics.h"

namespace hub {

namespace {

constexpr std::size_t kBody = 0;
constexpr std::size_t kHats = 1;

bool Contains(const std::vector<int>& list, int value) {
    return std::find(list.begin(), list.end(), value) != list.end();
}

// The size is cast to int so that an index of -1 compares as negative and is refused, not turned
// into a huge unsigned position.
bool InPrices(const std::vector<int>& prices, int index) {
    return index >= 0 && index < static_cast<int>(prices.size());
}

void SetActive(const engine::Ref<engine::GameObject>& object, bool active) {
    if (engine::GameObject* go = object.get()) go->SetActive(active);
}

}  // namespace

// Null when the scene lists fewer entries, so callers test the pointer before using it.
Customization* CharacterCustomization::Entry(std::size_t index) {
    return index < Customizations.size() ? &Customizations[index] : nullptr;
}

const Customization* CharacterCustomization::Entry(std::size_t index) const {
    return index < Customizations.size() ? &Customizations[index] : nullptr;
}

// Logs an error on every miss, which suits single calls such as button presses. Update reads
// _currentSkin directly, since going through here would log each frame.
core::PlayerSkin* CharacterCustomization::Skin() const {
    core::PlayerSkin* skin = _currentSkin.get();
    if (!skin) engine::Log::Error("CharacterCustomization has no PlayerSkin to read", this);
    return skin;
}

int CharacterCustomization::PreviewColor() const {
    const Customization* body = Entry(kBody);
    return body ? body->_materialIndex : -1;
}

int CharacterCustomization::PreviewHat() const {
    const Customization* hats = Entry(kHats);
    return hats ? hats->_subObjectIndex : -1;
}

// Both entries are tested for null before they are dereferenced, so a true result also tells the
// caller that entries 0 and 1 exist.
bool CharacterCustomization::PreviewIsValid() const {
    const Customization* body = Entry(kBody);
    const Customization* hats = Entry(kHats);
    return body && hats && body->HasMaterial(body->_materialIndex) &&
           hats->HasSubObject(hats->_subObjectIndex);
}

void CharacterCustomization::Awake() {
    LoadDefaultCharacter();
    StartChecking();
}

// The stored indices are copied unchecked: UpdateRenderers ignores a colour outside the list, and
// UpdateSubObjects hides all hats for a bad hat index. The buttons are not touched here; the next
// Update sets them, because the preview then equals the worn look.
void CharacterCustomization::LoadDefaultCharacter() {
    core::PlayerSkin* skin = Skin();
    if (!skin) return;
    if (Customization* body = Entry(kBody)) body->_materialIndex = skin->CurrentMaterial;
    if (Customization* hats = Entry(kHats)) hats->_subObjectIndex = skin->CurrentHat;
    for (Customization& c : Customizations) {
        c.UpdateRenderers();
        c.UpdateSubObjects();
    }
}

void CharacterCustomization::StartChecking() {
    core::PlayerSkin* skin = Skin();
    const Customization* body = Entry(kBody);
    const Customization* hats = Entry(kHats);
    if (!skin || !body || !hats) return;
    const int colour = body->_materialIndex;
    const int hat = hats->_subObjectIndex;
    // Owning either part ends the check. With both owned lists empty, worn colour 0 and hat 0 are
    // each added; with colour 0 already owned, hat 0 is not.
    if (Contains(skin->AvaliableMaterials, colour)) return;
    if (Contains(skin->AvaliableHats, hat)) return;
    // Only what exists is granted: a tampered worn index must not become an owned one.
    if (body->HasMaterial(colour))
        skin->AvaliableMaterials.push_back(colour);
    else
        engine::Log::Warning(
            fmt::format("The worn colour {} does not exist; it is not granted", colour), this);
    // The hat is judged apart from the colour, so one can be granted while the other is refused.
    if (hats->HasSubObject(hat))
        skin->AvaliableHats.push_back(hat);
    else
        engine::Log::Warning(fmt::format("The worn hat {} does not exist; it is not granted", hat),
                             this);
    core::DataJSON::Save(skin);
}

void CharacterCustomization::NextMaterialButton() {
    if (Customization* body = Entry(kBody)) body->NextMaterial();
    BuyOrCurrent();
}

void CharacterCustomization::PreviousMaterialButton() {
    if (Customization* body = Entry(kBody)) body->PreviousMaterial();
    BuyOrCurrent();
}

void CharacterCustomization::NextHATButton() {
    if (Customization* hats = Entry(kHats)) hats->NextSubObject();
    BuyOrCurrent();
}

void CharacterCustomization::PreviousHATButton() {
    if (Customization* hats = Entry(kHats)) hats->PreviousSubObject();
    BuyOrCurrent();
}

void CharacterCustomization::SetButtons(bool buy, bool change) {
    SetActive(BuyButton, buy);
    SetActive(ChangeButton, change);
}

// Picks the buttons by elimination: a look outside the lists gets none, a fully owned one gets the
// change button, one without a price gets none, and what remains gets the buy button.
void CharacterCustomization::BuyOrCurrent() {
    core::PlayerSkin* skin = Skin();
    if (!skin) return;
    const int colour = PreviewColor();
    const int hat = PreviewHat();
    if (!PreviewIsValid()) {
        engine::Log::Warning(
            fmt::format("The look (colour {}, hat {}) is not in the store's lists; it cannot be "
                        "bought",
                        colour, hat),
            this);
        SetButtons(false, false);
        return;
    }
    const bool colourOwned = Contains(skin->AvaliableMaterials, colour);
    const bool hatOwned = Contains(skin->AvaliableHats, hat);
    if (colourOwned && hatOwned) {
        SetButtons(false, true);
        return;
    }
    // Only an unowned part needs a price, so an owned colour beyond the price list does not block
    // a new hat. The null test must come first, as the later tests dereference prices.
    BuySkins* prices = _buySkins.get();
    if (!prices || (!colourOwned && !InPrices(prices->PriceForColor, colour)) ||
        (!hatOwned && !InPrices(prices->PriceForHat, hat))) {
        engine::Log::Warning(
            fmt::format("The look (colour {}, hat {}) has no price; it cannot be bought", colour,
                        hat),
            this);
        SetButtons(false, false);
        return;
    }
    // Owned parts cost nothing. With the catalogue's prices, an unowned Pink (75) and an unowned
    // Cap (80) come to 155; if Pink is owned already, the price is 80.
    int price = 0;
    if (!colourOwned) price += prices->PriceForColor[static_cast<std::size_t>(colour)];
    if (!hatOwned) price += prices->PriceForHat[static_cast<std::size_t>(hat)];
    // Must be set before UpdateColor, which writes this value into the price label.
    prices->RequiredPrice = price;
    prices->UpdateColor();
    SetButtons(true, false);
}

void CharacterCustomization::Update() {
    core::PlayerSkin* skin = _currentSkin.get();
    if (!skin) return;
    // Hides the change button that BuyOrCurrent shows for a look that is both owned and worn. When
    // the looks differ only the marker changes, so the buttons chosen at the last arrow press
    // stay.
    if (skin->CurrentMaterial == PreviewColor() && skin->CurrentHat == PreviewHat()) {
        SetActive(CURRENTButton, true);
        SetButtons(false, false);
    } else {
        SetActive(CURRENTButton, false);
    }
}

void CharacterCustomization::ChangeSkinButton() {
    core::PlayerSkin* skin = Skin();
    if (!skin) return;
    // Guards the unchecked subscripts below, into Customizations as well as into Materials and
    // SubObjects.
    if (!PreviewIsValid()) {
        engine::Log::Warning(fmt::format("The look (colour {}, hat {}) is not in the store's "
                                         "lists; it is not worn",
                                         PreviewColor(), PreviewHat()),
                             this);
        return;
    }
    const Customization& body = Customizations[kBody];
    const Customization& hats = Customizations[kHats];
    const int colour = body._materialIndex;
    const int hat = hats._subObjectIndex;
    // Testing first keeps the owned lists free of duplicates when a look is worn again.
    if (!Contains(skin->AvaliableMaterials, colour)) {
        skin->AvaliableMaterials.push_back(colour);
        core::DataJSON::Save(skin);
    }
    if (!Contains(skin->AvaliableHats, hat)) {
        skin->AvaliableHats.push_back(hat);
        core::DataJSON::Save(skin);
    }
    skin->CurrentMaterial = colour;
    engine::PlayerPrefs::SetInt("CurrentMaterial", colour);
    skin->CurrentHat = hat;
    engine::PlayerPrefs::SetInt("CurrentHat", hat);
    // The saves above ran before the worn indices changed, so this one is needed to store them.
    core::DataJSON::Save(skin);

    std::string material =
        "Buy_Material" + Customization::ColorText(body.Materials[static_cast<std::size_t>(colour)]);
    Analytics::GameAnalytics::LogEvent(material);
    engine::Log::Info(material, this);
    // HasSubObject checks the position only, so the hat object itself may be gone; the event is
    // then a bare "Buy_Hat".
    const engine::GameObject* hatObject = hats.SubObjects[static_cast<std::size_t>(hat)].get();
    Analytics::GameAnalytics::LogEvent("Buy_Hat" + (hatObject ? hatObject->name() : std::string()));
}

}  // namespace hub
