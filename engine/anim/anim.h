#pragma once

// Animation in one include: the state-machine animator and the simple clip player.
#include "engine/anim/animation.h"
#include "engine/anim/animation_clip.h"
#include "engine/anim/animation_event_handlers.h"
#include "engine/anim/animator.h"
#include "engine/anim/animator_controller.h"
