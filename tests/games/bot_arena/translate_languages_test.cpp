/*
 * Checks that a label takes its translation from the system language and that break marks become
 * real newlines. A table row sets the language and builds an object with both a Text and a
 * TextMesh. The canvass flag then decides which of the two translateLanguages changes, while the
 * other must keep its scene text.
 */
#include <string>

#include "arena_fixture.h"
#include "engine/platform/application.h"
#include "engine/render/text_mesh.h"
#include "engine/ui/text.h"
#include "games/bot_arena/tools/translate_languages.h"

namespace {

using namespace arenatest;
using Minigames::Skarnvale::Scripts::Other::translateLanguages;

struct LanguageCase {
    const char* name;
    SystemLanguage language;
    bool canvass;
    const char* shown;
};

class Translation : public ArenaTest, public ::testing::WithParamInterface<LanguageCase> {
protected:
    // The system language is shared state, so it goes back to English; otherwise a row's language
    // would reach the tests after it.
    ~Translation() override { Application::SetSystemLanguage(SystemLanguage::English); }
};

TEST_P(Translation, TheSystemLanguagePicksTheTextOfTheRightLabel) {
    const LanguageCase& c = GetParam();
    Application::SetSystemLanguage(c.language);
    GameObject* go = Object("t_description");
    auto* label = go->AddComponent<Text>();
    label->text = "PLAY MORE";
    auto* mesh = go->AddComponent<TextMesh>();
    mesh->text = "PLAY MORE";
    // No frame is stepped before the checks, so the translation must be done, with these fields in
    // use, when this call returns.
    go->AddComponentWith<translateLanguages>([&](translateLanguages& t) {
        t.rus = "ИГРАЙ*БОЛЬШЕ";
        t.Oman = "العب";
        // A backslash and the letter n, two characters; the French row expects one line break.
        t.France = "JOUE\\nPLUS";
        t.Vietnam = "CHOI";
        t.Brazil = "";  // not translated: the scene's text stays
        t.canvass = c.canvass;
    });
    EXPECT_EQ(c.canvass ? label->text : mesh->text, c.shown);
    EXPECT_EQ(c.canvass ? mesh->text : label->text, "PLAY MORE") << "the other label is left";
}

INSTANTIATE_TEST_SUITE_P(
    Table, Translation,
    ::testing::Values(
        LanguageCase{"RussianAsteriskBreaks", SystemLanguage::Russian, true, "ИГРАЙ\nБОЛЬШЕ"},
        LanguageCase{"FrenchBackslashNBreaks", SystemLanguage::French, false, "JOUE\nPLUS"},
        LanguageCase{"Arabic", SystemLanguage::Arabic, true, "العب"},
        LanguageCase{"Vietnamese", SystemLanguage::Vietnamese, false, "CHOI"},
        LanguageCase{"PortugueseEmptyKeeps", SystemLanguage::Portuguese, true, "PLAY MORE"},
        LanguageCase{"EnglishKeeps", SystemLanguage::English, true, "PLAY MORE"},
        LanguageCase{"GermanKeeps", SystemLanguage::German, false, "PLAY MORE"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(TranslationBreaks, AsteriskAndBackslashNBecomeLineBreaks) {
    struct Row {
        const char* in;
        const char* out;
    };
    // A backslash without an n stays, even at the end, and neighbouring marks aren't merged: two
    // asterisks give two breaks.
    for (Row row : {Row{"A*B", "A\nB"}, Row{"A\\nB", "A\nB"}, Row{"A\\B", "A\\B"},
                    Row{"A\\", "A\\"}, Row{"**", "\n\n"}, Row{"\\n\\n", "\n\n"}, Row{"AB", "AB"}})
        EXPECT_EQ(translateLanguages::WithLineBreaks(row.in), row.out) << row.in;
}

}  // namespace
