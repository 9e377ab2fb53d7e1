#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/store/player_prefs.h"
#include "engine/ui/screen.h"
#include "games/box_sort/board/box.h"
#include "games/box_sort/board/data_controller.h"
#include "games/box_sort/board/game_play_controller.h"
#include "games/box_sort/board/imposter.h"
#include "games/box_sort/progress/game_controller.h"
#include "games/box_sort/progress/game_manager.h"
#include "games/box_sort/scenes/sort_scene.h"
#include "games/box_sort/screens/graphic_controller.h"
#include "games/box_sort/screens/gui_manager.h"
#include "games/box_sort/screens/rating_review_manager.h"
#include "services/ads/ad_manager.h"
#include "support/test_environment.h"

namespace boxsorttest {

using Tavrel::CsvTools::Tutorials::FirstLevels;

/// The puzzle scene on in-memory stores (the consent already answered, sound and vibration on),
/// portrait, with a menu
/// scene to go home to. `Open` builds it for a stored level and lets it start; a test may give
/// the level assets first (`levels`), so boards of its own are built.
class SortTest : public testsupport::EnvironmentTest {
protected:
    SortTest() {
        engine::PlayerPrefs::Use(&plain);
        engine::SecurePrefs::Use(&secure);
        plain.SetInt("npa", 0);
        // Both switches on, as the tutorial leaves them; a test that wants them off says so.
        secure.SetBool(box_sort::GameManager::kSoundKey, true);
        secure.SetBool(box_sort::GameManager::kVibrateKey, true);
        engine::Screen::SetOrientation(engine::ScreenOrientation::Portrait);
        world.SetBuildList({
            {box_sort::kSortScene, box_sort::BuildSortScene},
            {box_sort::kMenu2Scene, [](engine::Scene& s) { s.CreateObject("MenuRoot"); }},
        });
    }

    /// Builds the scene for stored level `level` (with `levels` in place of the shipped fixed
    /// levels when given) and steps until its board stands.
    void Open(int level, const FirstLevels* levels = nullptr) {
        secure.SetInt(box_sort::GameManager::kLevelKey, level);
        world.LoadSceneNow(box_sort::kSortScene);
        if (levels) box_sort::GameManager::Instance()->firstLevels = levels;
        world.Step(kFrame);
        world.Step(kFrame);
    }
    /// After a reload of the scene (next level, replay), lets the new board stand.
    void Settle(const FirstLevels* levels = nullptr) {
        world.Step(kFrame);
        if (levels) box_sort::GameManager::Instance()->firstLevels = levels;
        world.Step(kFrame);
        world.Step(kFrame);
    }

    box_sort::GamePlayController* Rules() {
        return box_sort::GameController::Ins->gamePlayController.get();
    }
    std::vector<engine::Ref<box_sort::Box>>& Boxes() { return Rules()->GraphicController->Boxes; }
    box_sort::Box* BoxAt(int i) { return Boxes()[static_cast<std::size_t>(i)].get(); }
    void Tap(int i) {
        BoxAt(i)->OnTap();
        world.Step(kFrame);
    }
    /// Lets running figure motions end.
    void Finish() { world.RunFor(0.6, kFrame); }

    /// Each box's colour ids, bottom first.
    std::vector<std::vector<int>> Colours() {
        std::vector<std::vector<int>> out;
        for (auto& box : Boxes()) {
            std::vector<int> ids;
            for (auto& f : box->Imposters()) ids.push_back(f ? f->id : -1);
            out.push_back(ids);
        }
        return out;
    }
    /// Every figure stands under the slot of its height in its own box.
    void ExpectFiguresInTheirSlots() {
        for (std::size_t b = 0; b < Boxes().size(); ++b) {
            box_sort::Box* box = Boxes()[b].get();
            for (std::size_t k = 0; k < box->Imposters().size(); ++k) {
                box_sort::Imposter* f = box->Imposters()[k].get();
                ASSERT_NE(f, nullptr);
                EXPECT_EQ(f->transform().parent(), &box->targets[k]->transform())
                    << "box " << b << " height " << k;
                EXPECT_NEAR((f->transform().position() - box->targets[k]->transform().position())
                                .magnitude(),
                            0, 1e-3)
                    << "box " << b << " height " << k;
            }
        }
    }

    static constexpr double kFrame = 1.0 / 60;

    engine::PreferenceStore plain;
    engine::PreferenceStore secure;
    engine::World world;
};

/// A fixed level from boxes written bottom figure first (the assets list the top first).
inline FirstLevels::FirstLevelsData LevelOf(int totalBox,
                                            const std::vector<std::vector<int>>& bottomFirst) {
    FirstLevels::FirstLevelsData d;
    d.fillBox = static_cast<int>(bottomFirst.size());
    d.totalBox = totalBox;
    d.emptyBox = totalBox - d.fillBox;
    for (const auto& b : bottomFirst) d.boxes.push_back({{b.rbegin(), b.rend()}});
    return d;
}

}  // namespace boxsorttest
