/*
 * Runs one round by means of the engine's time scale: 0 until `StartGame`, 1 from there, rising
 * with each new chunk, and 0 again in `EndGame`. `ChunksOnScene` is a queue in path order: the
 * next chunk joins at its back, and the oldest is dropped from its front.
 */
#include "games/arcade/zigzag/game_manager_zigzag.h"

#include <string>

#include "core/profile/wallet.h"
#include "engine/base/random.h"
#include "engine/object/find.h"
#include "engine/object/game_object.h"
#include "engine/object/time.h"
#include "games/arcade/zigzag/chunk_data.h"

namespace arcade {

using namespace engine;

void GameManager_ZigZag::Start() {
    for (const Ref<GameObject>& chunk : StartChunks) ChunksOnScene.push_back(chunk);
    Time::SetTimeScale(0);
}

void GameManager_ZigZag::StartGame() {
    Time::SetTimeScale(1);
    if (StartButton) StartButton->SetActive(false);
    if (Score) Score->gameObject().SetActive(true);
}

void GameManager_ZigZag::Update() {
    // Without a live last chunk nothing is laid, since a new chunk would have no exit to join.
    if (!Player || ChunksOnScene.empty() || !ChunksOnScene.back()) return;
    if (Player->transform().position().x >= ChunksOnScene.back()->transform().position().x - 30)
        CreateNewChunk();
}

void GameManager_ZigZag::CreateNewChunk() {
    if (Chunks.empty() || ChunksOnScene.empty() || !ChunksOnScene.back()) return;
    Time::SetTimeScale(Time::timeScale() + 0.1f);
    // Six start chunks and five new ones make 11; from then on each new chunk replaces the oldest,
    // so the count stays there.
    if (ChunksOnScene.size() > 10) {
        if (ChunksOnScene.front()) Destroy(ChunksOnScene.front().get());
        ChunksOnScene.erase(ChunksOnScene.begin());
    }
    const Prefab& pick =
        Chunks[static_cast<std::size_t>(Random::Range(0, static_cast<int>(Chunks.size())))];
    GameObject* chunk = Instantiate(pick, ChunksGroup ? &ChunksGroup->transform() : nullptr);
    Transform& last = ChunksOnScene.back()->transform();
    // The chunk goes to the last exit, then its own offset is added: after the start chunk at (31,
    // 0, 7) the exit is (35, 0, 8) and the new chunk lands at (36, 0, 8).
    if (last.childCount() > 0) chunk->transform().SetPosition(last.GetChild(0)->position());
    if (auto* data = chunk->GetComponent<ChunkData>()) {
        Transform& t = chunk->transform();
        t.SetPosition(t.position() + t.rotation() * Vector3{data->x, 0, data->z});
    }
    ChunksOnScene.push_back(chunk);
}

void GameManager_ZigZag::ShowScore() {
    if (Score) Score->text = "Score: " + std::to_string(score);
}

void GameManager_ZigZag::PickUpLoot() {
    score += 15;
    ShowScore();
}

void GameManager_ZigZag::EndGame() {
    // A second entry into the fail area pays nothing more.
    if (ended_) return;
    ended_ = true;
    Time::SetTimeScale(0);
    if (Score) Score->gameObject().SetActive(false);
    if (EndPanel) {
        EndPanel->SetActive(true);
        if (Transform* label = EndPanel->transform().Find("Score"))
            if (auto* text = label->gameObject().GetComponent<Text>())
                text->text = "Your score: " + std::to_string(score);
    }
    core::Wallet::Add(score);
}

}  // namespace arcade
