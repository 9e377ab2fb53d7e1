#pragma once

// Animation in one include: the state-machine animator, the simple clip player and the skinned
// figure.
#include "engine/anim/animation.h"
#include "engine/anim/animation_clip.h"
#include "engine/anim/animation_event_handlers.h"
#include "engine/anim/animator.h"
#include "engine/anim/animator_controller.h"
#include "engine/anim/skeleton_animation.h"
