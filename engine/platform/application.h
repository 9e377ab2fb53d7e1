#pragma once

#include <string_view>

#include "engine/object/world.h"

namespace engine {

/// The languages the system may report; `Unknown` for any other.
enum class SystemLanguage {
    Unknown,
    English,
    Arabic,
    Chinese,
    French,
    German,
    Italian,
    Japanese,
    Korean,
    Portuguese,
    Russian,
    Spanish,
    Turkish,
    Vietnamese,
};

/// The running application, as game code sees it.
struct Application {
    /// Frames per second the player aims at (-1: the platform's default).
    static int targetFrameRate() { return World::Current().targetFrameRate; }
    static void SetTargetFrameRate(int fps) { World::Current().targetFrameRate = fps; }
    /// Quits at the end of the frame; the quit hooks run first.
    static void Quit() { World::Current().RequestQuit(); }
    static bool isPaused() { return World::Current().applicationPaused(); }

    /// The language of the device, English until something sets it. One value for the whole
    /// process (the desktop player sets it at start from the environment); main thread only.
    static SystemLanguage systemLanguage();
    static void SetSystemLanguage(SystemLanguage language);
    /// The language of a POSIX locale name such as "ru_RU.UTF-8" or "pt_BR" (its letters before
    /// '_', '.' or '@'); "C", "POSIX" and "" are English, other unknown names `Unknown`.
    static SystemLanguage LanguageOfLocale(std::string_view locale);
    /// The language the environment asks for: the first non-empty of LC_ALL, LC_MESSAGES and
    /// LANG, as POSIX orders them; English when none is set.
    static SystemLanguage LanguageFromEnvironment();
};

}  // namespace engine
