/*
 * Keeps one process-wide language value and turns POSIX locale names into languages. Reading the
 * environment only returns a result; a caller must store it through the setter before the getter
 * reports it. Environment values go through the same parser as locale names passed in directly.
 */
#include "engine/platform/application.h"

#include <array>
#include <cctype>
#include <cstdlib>
#include <string>
#include <utility>

namespace engine {

namespace {

SystemLanguage& Current() {
    static SystemLanguage language = SystemLanguage::English;
    return language;
}

// ISO 639-1 codes of the languages the engine knows.
constexpr std::array<std::pair<std::string_view, SystemLanguage>, 13> kCodes{{
    {"en", SystemLanguage::English},
    {"ar", SystemLanguage::Arabic},
    {"zh", SystemLanguage::Chinese},
    {"fr", SystemLanguage::French},
    {"de", SystemLanguage::German},
    {"it", SystemLanguage::Italian},
    {"ja", SystemLanguage::Japanese},
    {"ko", SystemLanguage::Korean},
    {"pt", SystemLanguage::Portuguese},
    {"ru", SystemLanguage::Russian},
    {"es", SystemLanguage::Spanish},
    {"tr", SystemLanguage::Turkish},
    {"vi", SystemLanguage::Vietnamese},
}};

}  // namespace

SystemLanguage Application::systemLanguage() {
    return Current();
}

void Application::SetSystemLanguage(SystemLanguage language) {
    Current() = language;
}

SystemLanguage Application::LanguageOfLocale(std::string_view locale) {
    std::string code;
    for (char ch : locale) {
        if (ch == '_' || ch == '.' || ch == '@' || ch == '-') break;
        // std::tolower is undefined for negative char values, hence the cast to unsigned char.
        code += static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    }
    // "C.UTF-8" is cut to "c" and ".UTF-8" to nothing; both give English.
    if (code.empty() || code == "c" || code == "posix") return SystemLanguage::English;
    for (const auto& [name, language] : kCodes)
        if (code == name) return language;
    return SystemLanguage::Unknown;
}

SystemLanguage Application::LanguageFromEnvironment() {
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(variable);
        // An empty variable falls through to the next, but a non-empty one with an unlisted code
        // such as "xx" ends the search with Unknown.
        if (value && *value) return LanguageOfLocale(value);
    }
    return SystemLanguage::English;
}

}  // namespace engine
