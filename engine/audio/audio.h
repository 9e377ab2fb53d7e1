#pragma once

// Sound in one include: the sound-event engine stand-in and the audio sources.
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_record.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/sound_events.h"
