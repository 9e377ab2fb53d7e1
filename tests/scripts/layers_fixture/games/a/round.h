#pragma once

#include "games/a/shared/skin.h"
#include "games/b/arena.h"
