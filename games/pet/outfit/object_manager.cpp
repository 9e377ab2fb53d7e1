/*
 * Brings the scene in line with the saved item states: for each listed item the stored number is
 * compared with the slot's map of live objects, and an object is made or destroyed just where the
 * two differ. A second pass with unchanged preferences therefore does nothing.
 */
#include "games/pet/outfit/object_manager.h"

#include "engine/input/input.h"
#include "engine/platform/application.h"
#include "engine/store/player_prefs.h"

namespace pet {

using namespace engine;

void ObjectManager::Start() {
    UpdateObject();
}

void ObjectManager::UpdateObject() {
    for (DataObject& entry : _dataObjects) {
        for (const ItemRef& item : entry.objectSO.ItemShopSO) {
            if (!item) continue;
            const std::string key = ItemKey(entry.objectSO.PageType, item->Index);
            const int state = PlayerPrefs::GetInt(key, 0);
            auto found = entry.KeyValuePairs.find(key);
            const bool present = found != entry.KeyValuePairs.end();
            // State 2 means worn; a key that was never saved reads as 0 and counts as not worn.
            if (state == 2 && !present) {
                GameObject* worn = Instantiate(item->Template);
                if (!worn) continue;
                Transform& t = worn->transform();
                t.localPosition = item->Position;
                t.localRotation = Quaternion::Euler(item->Rotation);
                if (GameObject* parent = entry.Parent.get())
                    t.SetParent(&parent->transform(), false);
                entry.KeyValuePairs[key] = worn;
            } else if (state != 2 && present) {
                // The object may already be gone; the entry is erased either way, so the item can
                // be put on again later.
                if (GameObject* worn = found->second.get()) Destroy(worn);
                entry.KeyValuePairs.erase(found);
            }
        }
    }
}

void ObjectManager::Update() {
    if (!Input::GetKeyDown(KeyCode::Escape)) return;
    for (const char* open : {"PopupBlock", "PopupBlock 2", "PopupPanel", "Code"})
        if (Find(open)) return;
    Application::Quit();
}

}  // namespace pet
