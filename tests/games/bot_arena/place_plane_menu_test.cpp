/*
 * Checks one row of the results table, from its wait out of view through SetPlayerText, which
 * brings it back, fills its labels and colours it for the player.
 */
#include "games/bot_arena/menu/place_plane_menu.h"
#include "arena_fixture.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace {

using namespace arenatest;
using Minigames::Skarnvale::Scripts::placePlaneMenu;

TEST_F(ArenaTest, AResultRowWaitsOutOfViewAndShowsAPlayersPlace) {
    GameObject* row = Object("row");
    row->transform().localPosition = {0, -40, 0};
    auto* image = row->AddComponent<Image>();
    auto label = [&](const char* name, Transform& parent) {
        GameObject* go = world.CreateObject(name, &parent);
        return go->AddComponent<Text>();
    };
    Text* num = label("t_num", row->transform());
    GameObject* names = world.CreateObject("names", &row->transform());
    // The label sits under a child of the row, so a search of direct children would miss it.
    Text* name = label("t_playerName", names->transform());  // one level deeper
    Text* kills = label("t_playerKills", row->transform());
    auto* menu = row->AddComponent<placePlaneMenu>();
    world.Step(0.02);
    // Only x is moved away; y stays at -40, so the row comes back to its own height in the table.
    EXPECT_EQ(row->transform().localPosition, Vector3(99999, -40, 0));

    menu->SetPlayerText(3, "Player4711", 5, true);
    EXPECT_EQ(row->transform().localPosition, Vector3(0, -40, 0));
    EXPECT_EQ(num->text, "3");
    EXPECT_EQ(name->text, "Player4711");
    EXPECT_EQ(kills->text, "5");
    EXPECT_EQ(image->color, Color::white()) << "a bot's row keeps its colour";

    GameObject* mine = Object("mine");
    auto* mineImage = mine->AddComponent<Image>();
    // This row has no labels and has not run a frame, and the call must still colour it.
    mine->AddComponent<placePlaneMenu>()->SetPlayerText(1, "me", 0, false);
    EXPECT_EQ(mineImage->color, Color::black());
}

}  // namespace
