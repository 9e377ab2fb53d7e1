/*
 * Holds the event paths of the round's sounds as compile-time text: the struct's default member
 * values carry the strings, and one shared constant instance lets including code read them by
 * field name.
 */
#pragma once

namespace hub_hunt {

/// The hunt round's sound events, as its `hunt::FMODE_Events` holds them.
struct HuntSounds {
    const char* PlayerSteps = "event:/Hunt/PlayerSteps";
    const char* PlayerKill = "event:/Hunt/PlayerKill";
    const char* VentOut = "event:/Hunt/VentOut";
    const char* VentEnter = "event:/Hunt/VentEnter";
    const char* DoorsClosed = "event:/Hunt/DoorsClosed";
    const char* DoorsOpened = "event:/Hunt/DoorsOpened";
    const char* KillBodyFound = "event:/Hunt/KillBodyFound";
    const char* SurviveSound = "event:/Hunt/SurviveSound";
    const char* EjectSound = "event:/Hunt/EjectSound";
    const char* SabotageSound = "event:/Hunt/SabotageSound";
};
inline constexpr HuntSounds kHuntSounds{};

}  // namespace hub_hunt
