/*
 * Keeps walking and effects on separate sources, so a vent sound does not replace the loop's clip.
 * The effects clip is assigned before each play, and missing sources are skipped.
 */
#include "games/hub_hunt/hunt/player_audio_controller.h"

namespace hunt {

void PlayerAudioController::PlayWalkingSound() {
    engine::AudioSource* walk = audioSourceWalk.get();
    if (walk && !walk->isPlaying()) walk->Play();
}

void PlayerAudioController::StopWalking() {
    if (engine::AudioSource* walk = audioSourceWalk.get()) walk->Stop();
}

void PlayerAudioController::PlayVent() {
    engine::AudioSource* effects = audioSourceEffects.get();
    if (!effects) return;
    effects->clip = VentIn;
    effects->Play();
}

}  // namespace hunt
