/*
 * Chooses one stored translation by the system language and writes it over the label's text in
 * `Awake`. The choice is kept as a pointer, so no string is copied until its line breaks are
 * expanded.
 */
#include "games/bot_arena/tools/translate_languages.h"

#include "engine/object/game_object.h"
#include "engine/platform/application.h"
#include "engine/render/text_mesh.h"
#include "engine/ui/text.h"

namespace Minigames::Skarnvale::Scripts::Other {

using engine::SystemLanguage;

std::string translateLanguages::WithLineBreaks(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        // The bound check lets a lone backslash at the end be copied as it is; the extra `++i`
        // skips the n. So `a\nb*c` becomes the three lines a, b and c.
        if (text[i] == '\\' && i + 1 < text.size() && text[i + 1] == 'n') {
            out += '\n';
            ++i;
        } else if (text[i] == '*') {
            out += '\n';
        } else {
            out += text[i];
        }
    }
    return out;
}

void translateLanguages::Awake() {
    const std::string* picked = nullptr;
    switch (engine::Application::systemLanguage()) {
        case SystemLanguage::Arabic:
            picked = &Oman;
            break;
        case SystemLanguage::French:
            picked = &France;
            break;
        case SystemLanguage::Portuguese:
            picked = &Brazil;
            break;
        case SystemLanguage::Russian:
            picked = &rus;
            break;
        case SystemLanguage::Vietnamese:
            picked = &Vietnam;
            break;
        default:
            break;
    }
    // The null test must come first, because an unlisted language leaves no text to look at.
    if (!picked || picked->empty()) return;
    const std::string text = WithLineBreaks(*picked);
    if (canvass) {
        if (auto* label = GetComponent<engine::Text>()) label->text = text;
    } else if (auto* mesh = GetComponent<engine::TextMesh>()) {
        mesh->text = text;
    }
}

}  // namespace Minigames::Skarnvale::Scripts::Other
