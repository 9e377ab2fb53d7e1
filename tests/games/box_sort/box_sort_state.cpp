// The puzzle's and its template's process-wide values, reset by the test environment.

#include "games/box_sort/template/utility_game.h"
#include "support/test_environment.h"

namespace {

const testsupport::AlsoReset boxSortState{[] { game_template::UtilityGame::IsGamePause = false; }};

}  // namespace
