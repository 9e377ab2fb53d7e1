/*
 * Takes a typed code through to an unlocked item. `Check` gathers the listed entries for the text,
 * tests earlier use and then the dates, lets `OpenRandomItem` unlock something, and finally
 * updates the windows and stores the code; a failed test leaves through `ShowError`. Used codes
 * and owned items both live as keys in the player prefs.
 */
#include "games/pet/codes/code_check.h"

#include <vector>

#include <fmt/format.h>

#include "engine/store/player_prefs.h"
#include "engine/time/clock.h"
#include "games/pet/sound/sound_controller.h"

namespace pet {

using namespace engine;
using Sounds = Managers::SoundController;

void CodeCheck::OnEnable() {
    if (Button* b = _button.get()) _tap = b->onClick.Subscribe(this, [this] { Check(); });
    ResetLook();
    if (InputField* field = _input.get()) field->SetText("");
}

void CodeCheck::OnDisable() {
    if (Button* b = _button.get(); b && _tap >= 0) b->onClick.Unsubscribe(_tap);
    _tap = -1;
}

void CodeCheck::ResetLook() {
    if (GameObject* e = _error.get()) e->SetActive(false);
    if (Image* i = _inputFieldImage.get()) {
        i->sprite = _inputFieldNormal.sprite;
        i->color = _inputFieldNormal.color;
    }
}

void CodeCheck::ShowError(const std::string& message) {
    Log::Warning(fmt::format("[CodeCheck] '{}': {}", _inputCode, message), this);
    Sounds::Call(&Sounds::ErrorCode);
    if (GameObject* e = _error.get()) e->SetActive(true);
    if (Text* t = _errorMessage.get()) t->text = message;
    if (Image* i = _inputFieldImage.get()) {
        i->sprite = _inputFieldError.sprite;
        i->color = _inputFieldError.color;
    }
}

void CodeCheck::Check() {
    InputField* field = _input.get();
    _inputCode = field ? field->text() : std::string();
    // Clears the last attempt's error first, so it does not stay up beside a success.
    ResetLook();
    std::vector<const CodeData*> entries;
    // A code may be listed more than once with different windows, so all its entries are kept; one
    // open window is enough.
    for (const CodeData& code : _codeDataSO.CodeDatas)
        if (code.Code == _inputCode) entries.push_back(&code);
    // Only a listed code is looked up in the store: typed text never names a stored key.
    if (entries.empty()) return ShowError(_errorCode);
    // Tested before the dates, so a used code whose window has closed is still reported as already
    // entered.
    if (PlayerPrefs::HasKey(_inputCode)) return ShowError(_errorIntroduced);
    const DateTime today = Clock::Now();
    bool open = false;
    for (const CodeData* code : entries) open = open || code->Accepts(today);
    if (!open) return ShowError(_errorCode);

    ItemRef item = OpenRandomItem();
    // Leaves before the code is stored, so the same code can be tried again later.
    if (!item) return ShowError(_errorNoItems);
    Sounds::Call(&Sounds::Click);
    if (CodePopup* popup = _codePopup.get()) popup->Hide();
    if (PopupContent* content = _popupContent.get()) content->SetValue(*item);
    if (ShopGeneratePage* shop = _shopGeneratePage.get()) shop->UpdateAllItem();
    if (PopupAnimate* received = _popupAnimate.get()) received->Show();
    // The value must stay "1": `CodeDataSO::FromJson` leaves out a code whose key holds anything
    // else.
    PlayerPrefs::SetString(_inputCode, "1");
    PlayerPrefs::Save();
}

// Collects the free items first and draws once, instead of drawing until a free one turns up, so
// it also ends when everything is owned.
ItemRef CodeCheck::OpenRandomItem() {
    ShopGeneratePage* shop = _shopGeneratePage.get();
    const ShopSO* catalogue = shop ? shop->ShopSO() : nullptr;
    if (!catalogue) return nullptr;
    std::vector<std::pair<ItemRef, std::string>> candidates;
    for (const PageSO& page : catalogue->PagesSO)
        for (const ItemRef& item : page.ItempPage) {
            // Passes over empty entries and items not marked `OnlyCode`, so those are never given
            // out by a code.
            if (!item || !item->OnlyCode) continue;
            std::string key = ItemKey(page.PageType, item->Index);
            if (PlayerPrefs::GetInt(key, 0) == 0) candidates.push_back({item, std::move(key)});
        }
    if (candidates.empty()) return nullptr;
    const auto& [item, key] =
        candidates[static_cast<std::size_t>(Random::Range(0, static_cast<int>(candidates.size())))];
    // The item counts as owned from here on, so calling this just to look would use one up.
    PlayerPrefs::SetInt(key, 1);
    return item;
}

}  // namespace pet
