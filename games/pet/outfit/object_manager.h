#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "games/pet/shop/shop_data.h"

namespace pet {

/// One outfit slot: the worn items of its list are placed under `Parent`.
struct DataObject {
    engine::Ref<engine::GameObject> Parent;
    ObjectSO objectSO;
    std::map<std::string, engine::Ref<engine::GameObject>> KeyValuePairs;
};

/// Puts the worn shop items on the pet and takes off the others (`UpdateObject`, at start and
/// when the take-off / put-on popup closes). It also holds the pet game's back rule: the back
/// key pressed on the main screen (no item popup's backdrop "PopupBlock" or "PopupBlock 2", no
/// shop "PopupPanel", no code window "Code" open) quits the application.
class ObjectManager : public engine::Component {
public:
    std::vector<DataObject> _dataObjects;

    void UpdateObject();

protected:
    void Start() override;
    void Update() override;
};

}  // namespace pet
