#pragma once

// The kernel in one include, for game code.
#include "engine/base/event.h"
#include "engine/base/log.h"
#include "engine/base/main_thread_queue.h"
#include "engine/base/math.h"
#include "engine/base/random.h"
#include "engine/object/find.h"
#include "engine/object/routine.h"
#include "engine/object/scene_manager.h"
#include "engine/object/time.h"
#include "engine/object/world.h"
