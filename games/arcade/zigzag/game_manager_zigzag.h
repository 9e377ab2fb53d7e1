#pragma once

#include <cstdint>
#include <vector>

#include "engine/engine.h"
#include "engine/object/scene.h"
#include "engine/ui/text.h"

namespace arcade {

/// The runner's round, on the object "GameManager": frozen until the start button, then chunks
/// are laid ahead of the sphere (each one speeding the game up by 0.1), at most 11 at once, until
/// the sphere falls into the fail area. The score is paid into the wallet once, at that end.
class GameManager_ZigZag : public engine::Component {
public:
    static constexpr const char* kObjectName = "GameManager";

    std::vector<engine::Prefab> Chunks;
    /// The chunks the scene lays itself, in path order.
    std::vector<engine::Ref<engine::GameObject>> StartChunks;
    engine::Ref<engine::GameObject> ChunksGroup;
    engine::Ref<engine::GameObject> Player;
    engine::Ref<engine::Text> Score;
    /// Its child "Score" shows the final score.
    engine::Ref<engine::GameObject> EndPanel;
    engine::Ref<engine::GameObject> StartButton;

    /// Oldest first.
    std::vector<engine::Ref<engine::GameObject>> ChunksOnScene;
    std::int32_t score = 0;

    void StartGame();
    void CreateNewChunk();
    void PickUpLoot();
    void EndGame();

    bool ended() const { return ended_; }

protected:
    void Start() override;
    void Update() override;

private:
    void ShowScore();

    bool ended_ = false;
};

}  // namespace arcade
