/*
 * Creates a coin, places it, wires its payment back to this spawner's event and starts its flight.
 * The coin gets its value, target and handler before the start, and from then on runs by itself.
 */
#include "games/pet/coins/spawner_coin.h"

#include "engine/ui/rect_transform.h"

namespace pet {

using namespace engine;

UICoin* SpawnerCoin::SpawnCoin(int value) {
    GameObject* parent = _parent.get();
    GameObject* go = Instantiate(_pfCoin, parent ? &parent->transform() : nullptr);
    UICoin* coin = go ? go->GetComponent<UICoin>() : nullptr;
    if (!coin) {
        Log::Error("[SpawnerCoin] the coin template makes no coin", this);
        // A template without a UICoin still leaves an object in the scene, so it is removed here.
        if (go) Destroy(go);
        return nullptr;
    }
    if (GameObject* spawn = _spawnPoint.get()) {
        auto* from = spawn->GetComponent<RectTransform>();
        auto* to = go->GetComponent<RectTransform>();
        if (from && to)
            to->anchoredPosition = from->anchoredPosition;
        else
            go->transform().SetPosition(spawn->transform().position());
    }
    coin->SetValue(value);
    coin->SetTargetPosition(_endPoint.get());
    // The coin may outlive its spawner, so the handler holds a Ref, which reads empty once the
    // spawner is destroyed.
    Ref<SpawnerCoin> self = this;
    coin->MoneyAdd = [self] {
        if (SpawnerCoin* s = self.get()) s->MoneyAdd.Raise();
    };
    coin->StartAnimation();
    return coin;
}

}  // namespace pet
