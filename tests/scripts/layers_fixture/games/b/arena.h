#pragma once

#include "games/a/round.h"
#include "games/a/shared/skin.h"
#include "kernel/world.h"
