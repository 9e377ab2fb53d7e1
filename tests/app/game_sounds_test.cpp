/*
 * Holds the game's sound table to what its callers need. The first test renders each recipe at
 * 48000 samples a second and measures its loudness and length. The other two look up event names
 * and compare the recipe each one leads to.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "app/game_sounds.h"
#include "engine/audio/synth.h"
#include "games/box_sort/scenes/sort_sounds.h"

namespace {

TEST(GameSoundsTest, EveryRecipeIsDefinedAndAudibleAndTheShortOnesAreShort) {
    const engine::SoundTable t = app::GameSounds();
    EXPECT_TRUE(t.Undefined().empty());
    for (const std::string& name : t.RecipeNames()) {
        SCOPED_TRACE(name);
        const engine::SoundRecipe& r = *t.Recipe(name);
        std::vector<float> s = engine::Render(r, 48000);
        ASSERT_FALSE(s.empty());
        float peak = 0;
        // The absolute value lets a negative swing count as much as a positive one.
        for (float v : s) peak = std::max(peak, std::fabs(v));
        EXPECT_GT(peak, 0.1f);
        EXPECT_LE(peak, 0.6f) << "room for a few at once before the clamp";
        // A loop repeats, so its length is not limited.
        if (!r.loop) {
            EXPECT_LE(r.Length(), 1.5f);
        }
    }
}

TEST(GameSoundsTest, TheGamesStillToComeFindTheirSoundsWhateverFolderTheirEventsAreIn) {
    const engine::SoundTable t = app::GameSounds();
    struct Case {
        const char* name;
        const char* recipe;
    };
    // Bare names and one full event path are both looked up, since a folder in front must not hide
    // the sound.
    for (const Case& c :
         {Case{"s_kill", "hit"}, Case{"s_steps", "walkloop"}, Case{"Background", "music"},
          Case{"CoinPickup", "coin"}, Case{"event:/Wheel/Spin", "whoosh"}}) {
        EXPECT_EQ(t.Find(c.name).recipe, c.recipe) << c.name;
    }
}

TEST(GameSoundsTest, ThePuzzleNamesItsFiveEvents) {
    const engine::SoundTable t = app::GameSounds();
    const box_sort::SortSounds& s = box_sort::kSortSounds;
    const std::pair<const char*, const char*> cases[] = {
        {s.Click, "click"}, {s.Resolve, "chime"}, {s.Falling, "unpop"},
        {s.Wrong, "wrong"}, {s.Win, "win"},
    };
    for (auto [event, recipe] : cases) {
        EXPECT_TRUE(t.Names(event)) << event;
        EXPECT_EQ(t.Find(event).recipe, recipe) << event;
    }
}

}  // namespace
