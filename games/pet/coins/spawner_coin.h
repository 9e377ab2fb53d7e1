#pragma once

#include "engine/engine.h"
#include "games/pet/coins/ui_coin.h"

namespace pet {

/// Makes reward coins: each one is created from `_pfCoin` under `_parent` at `_spawnPoint`,
/// flies to `_endPoint` and raises `MoneyAdd` once when it has paid. Coins are independent.
class SpawnerCoin : public engine::Component {
public:
    engine::Event<> MoneyAdd;
    /// The coin template; its object carries a `UICoin`.
    engine::Prefab _pfCoin;
    engine::Ref<engine::GameObject> _parent;
    engine::Ref<engine::GameObject> _spawnPoint;
    engine::Ref<engine::GameObject> _endPoint;

    /// The coin made, or nullptr when the template makes no coin (logged).
    UICoin* SpawnCoin(int value);
};

}  // namespace pet
