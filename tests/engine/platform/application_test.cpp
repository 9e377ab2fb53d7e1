/*
 * Checks how a locale name turns into a SystemLanguage and which environment variable supplies
 * that name. The table-driven suite passes names straight to LanguageOfLocale. The second fixture
 * changes the environment of the whole process through Set, and its destructor undoes the changes,
 * so other tests see the variables as they were. Its test finally hands the language it found to
 * SetSystemLanguage, because reading the environment alone leaves Application's stored language
 * untouched.
 */
#include "engine/platform/application.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <optional>
#include <string>
#include "support/test_environment.h"

namespace engine {
namespace {

struct LocaleCase {
    const char* locale;
    SystemLanguage language;
};

class Locales : public testsupport::EnvironmentTestWithParam<LocaleCase> {};

TEST_P(Locales, ALocaleNameGivesItsLanguage) {
    EXPECT_EQ(Application::LanguageOfLocale(GetParam().locale), GetParam().language)
        << GetParam().locale;
}

// An encoding after a dot or a modifier after an at sign does not affect the result, nor does
// letter case: EN_us still gives English. C and POSIX count as English, while a well-formed name
// with an unlisted language, such as xx_XX, gives Unknown instead of falling back to English.
INSTANTIATE_TEST_SUITE_P(Table, Locales,
                         ::testing::Values(LocaleCase{"ru_RU.UTF-8", SystemLanguage::Russian},
                                           LocaleCase{"pt_BR", SystemLanguage::Portuguese},
                                           LocaleCase{"fr", SystemLanguage::French},
                                           LocaleCase{"ar_OM.UTF-8", SystemLanguage::Arabic},
                                           LocaleCase{"vi_VN@euro", SystemLanguage::Vietnamese},
                                           LocaleCase{"EN_us", SystemLanguage::English},
                                           LocaleCase{"C.UTF-8", SystemLanguage::English},
                                           LocaleCase{"POSIX", SystemLanguage::English},
                                           LocaleCase{"", SystemLanguage::English},
                                           LocaleCase{"xx_XX", SystemLanguage::Unknown}));

// Sets the locale variables for one test and puts back what was there.
class Environment : public testsupport::EnvironmentTest {
protected:
    ~Environment() override {
        // An empty optional records that the variable did not exist, so it is removed again
        // instead of being left behind as an empty one.
        for (auto& [name, value] : saved_) {
            if (value)
                setenv(name.c_str(), value->c_str(), 1);
            else
                unsetenv(name.c_str());
        }
    }
    void Set(const std::string& name, const char* value) {
        // Only the first Set of a name saves the old value. LANG is set twice below, and saving
        // again would record the test's own change as the original. The text is copied because the
        // pointer from getenv may not survive the setenv that follows.
        if (!saved_.count(name)) {
            const char* old = std::getenv(name.c_str());
            saved_[name] = old ? std::optional<std::string>(old) : std::nullopt;
        }
        if (value)
            setenv(name.c_str(), value, 1);
        else
            unsetenv(name.c_str());
    }

private:
    std::map<std::string, std::optional<std::string>> saved_;
};

TEST_F(Environment, LcAllThenLcMessagesThenLangAndEnglishWithoutAny) {
    // The machine running the test may have any of these set, so they are cleared before the
    // English default is checked.
    Set("LC_ALL", nullptr);
    Set("LC_MESSAGES", nullptr);
    Set("LANG", nullptr);
    EXPECT_EQ(Application::LanguageFromEnvironment(), SystemLanguage::English);
    // From here the variables are added from weakest to strongest, so each new one must override
    // those already set.
    Set("LANG", "ru_RU.UTF-8");
    EXPECT_EQ(Application::LanguageFromEnvironment(), SystemLanguage::Russian);
    Set("LC_MESSAGES", "fr_FR.UTF-8");
    EXPECT_EQ(Application::LanguageFromEnvironment(), SystemLanguage::French);
    Set("LC_ALL", "");
    EXPECT_EQ(Application::LanguageFromEnvironment(), SystemLanguage::French) << "empty is unset";
    Set("LC_ALL", "vi_VN");
    EXPECT_EQ(Application::LanguageFromEnvironment(), SystemLanguage::Vietnamese);

    EXPECT_EQ(Application::systemLanguage(), SystemLanguage::English) << "only set when asked";
    Application::SetSystemLanguage(Application::LanguageFromEnvironment());
    EXPECT_EQ(Application::systemLanguage(), SystemLanguage::Vietnamese);
}

}  // namespace
}  // namespace engine
