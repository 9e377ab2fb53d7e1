/*
 * Covers the template's helpers: number and text formatting, the simplified calendar, colours,
 * screen measures, child operations and random numbers. Plain value helpers are driven by tables
 * of inputs and expected results. The rest run in a World, since they read global state such as
 * the main camera, screen size, sprite table or time scale, which each test sets up before calling
 * the helper. Where time matters, a ManualClock installed through ScopedClock keeps the results
 * repeatable.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/platform/reachability.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/sprite_table.h"
#include "engine/time/clock.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/screen.h"
#include "games/box_sort/template/extension.h"
#include "games/box_sort/template/game_helper.h"
#include "games/box_sort/template/rand_number.h"
#include "games/box_sort/template/time_in_game.h"
#include "games/box_sort/template/utility_game.h"
#include "support/test_environment.h"

using namespace engine;
using namespace game_template;

namespace {

TEST(ConvertKMT, ShortFormsCutOneDecimal) {
    // Negative numbers and those below 10000 are printed in full. From 10000 on the number is
    // scaled and cut, not rounded, to one decimal, and a zero decimal is dropped: 12345 becomes
    // 12.3K, 10050 becomes 10K, and 999999 stays 999.9K instead of turning into 1M. T is the
    // largest suffix, so bigger numbers just grow more digits in front of it.
    const struct {
        float num;
        const char* text;
    } cases[] = {
        {0, "0"},
        {-5, "-5"},
        {-123456, "-123456"},
        {1.5f, "1.5"},
        {9999, "9999"},
        {10000, "10K"},
        {10050, "10K"},
        {12345, "12.3K"},
        {19999, "19.9K"},
        {999999, "999.9K"},
        {1e6f, "1M"},
        {1.25e6f, "1.2M"},
        {2.5e9f, "2.5B"},
        {1e12f, "1T"},
        {3.7e12f, "3.7T"},
        // Far beyond a 64-bit count of tenths: held at its limit, no overflow.
        {1e35f, "922337217429372928T"},
        {std::numeric_limits<float>::infinity(), "922337217429372928T"},
    };
    for (const auto& c : cases) EXPECT_EQ(UtilityGame::ConvertKMT(c.num), c.text) << c.num;
}

TEST(GameHelperRound, HalvesGoToTheEvenNeighbour) {
    // A tie goes to the even last digit: 2.5 gives 2 but 3.5 gives 4. With digits the same holds
    // after scaling: 1.25 to one digit is 12.5 tenths, which goes to 12 and so to 1.2, while 1.35
    // goes to 1.4.
    const struct {
        float value;
        int digits;
        float rounded;
    } cases[] = {
        {2.5f, 0, 2},     {3.5f, 0, 4},       {-2.5f, 0, -2},     {1.25f, 1, 1.2f},
        {1.35f, 1, 1.4f}, {0.125f, 2, 0.12f}, {123.456f, 0, 123}, {7.0f, 3, 7.0f},
    };
    for (const auto& c : cases)
        EXPECT_FLOAT_EQ(GameHelper::Round(c.value, c.digits), c.rounded)
            << c.value << " to " << c.digits;
}

TEST(TimeInGameTest, DifferencesOnTheThirtyDayCalendarIn64Bits) {
    // A month counts as 30 days and a year as 360, so January 31 and February 1 fall on the same
    // day and differ by 0. For the last row, 7975 years * 360 + 11 months * 30 + 30 days = 2871360
    // days; times 86400, plus the 86399 seconds of 23:59:59, that is 248085590399. A target
    // earlier than the start gives a negative result.
    const struct {
        TimeInGame from, to;
        long long days, seconds;
    } cases[] = {
        {{2024, 1, 31, 0, 0, 0}, {2024, 2, 1, 0, 0, 0}, 0, 0},
        {{2024, 1, 1, 0, 0, 0}, {2024, 3, 1, 0, 0, 0}, 60, 60LL * 86400},
        {{2024, 3, 5, 14, 30, 0}, {2024, 3, 5, 14, 30, 1}, 0, 1},
        {{2024, 3, 5, 14, 30, 0}, {2024, 3, 4, 14, 30, 0}, -1, -86400},
        // From 2024 to the default record: far beyond 32 bits of seconds.
        {{2024, 1, 1, 0, 0, 0}, TimeInGame(), 2'871'360, 248'085'590'399LL},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(TimeInGame::GetDay(c.from, c.to), c.days) << c.from.ToString();
        EXPECT_EQ(TimeInGame::GetSecond(c.from, c.to), c.seconds) << c.from.ToString();
    }
    // The default record is the last second of the year 9999. Each finer unit therefore equals the
    // coarser one converted, plus the largest remainder: 11 months, 23 hours, 59 minutes or 59
    // seconds.
    const TimeInGame start(2024, 1, 1, 0, 0, 0), last;
    EXPECT_EQ(TimeInGame::GetYear(start, last), 7975);
    EXPECT_EQ(TimeInGame::GetMonth(start, last), 7975 * 12 + 11);
    EXPECT_EQ(TimeInGame::GetHours(start, last), TimeInGame::GetDay(start, last) * 24 + 23);
    EXPECT_EQ(TimeInGame::GetMinutes(start, last), TimeInGame::GetHours(start, last) * 60 + 59);
    EXPECT_EQ(TimeInGame::GetSecond(start, last), TimeInGame::GetMinutes(start, last) * 60 + 59);
    EXPECT_GT(TimeInGame::GetSecond(start, last), std::numeric_limits<int>::max());
}

TEST(TimeInGameTest, RecordsTextsComparisonAndDates) {
    // A plain TEST has no fixture to provide the environment, so this one creates its own for the
    // whole body.
    testsupport::TestEnvironment env;
    const TimeInGame last;
    EXPECT_EQ(last.ToString(), "31/12/9999");
    EXPECT_EQ(TimeInGame(2024, 3, 5, 14, 30, 0).ToString(), "5/3/2024");

    TimeInGame t;
    // The constructor takes the year first and hours before minutes, the reverse of this call. All
    // arguments are integers, so a mixed-up order would still compile.
    t.SetTime(5, 3, 2024, 30, 14, 7);  // day, month, year, minutes, hours, second
    EXPECT_EQ(t.CompareTo(TimeInGame(2024, 3, 5, 14, 30, 7)), 0);
    EXPECT_LT(t.CompareTo(TimeInGame(2024, 3, 5, 14, 30, 8)), 0);
    EXPECT_GT(t.CompareTo(TimeInGame(2023, 12, 31, 23, 59, 59)), 0);
    EXPECT_EQ(t.DateTime(), DateTime::FromParts(2024, 3, 5, 14, 30, 7));
    // The time of day plays no part: 23:00 matches a record of 14:30:07, while the next date does
    // not.
    EXPECT_TRUE(t.IsSameDay(DateTime::FromParts(2024, 3, 5, 23, 0, 0)));
    EXPECT_FALSE(t.IsSameDay(DateTime::FromParts(2024, 3, 6)));

    const TimeInGame copy(DateTime::FromParts(2024, 3, 5, 14, 30, 7));
    EXPECT_EQ(copy.CompareTo(t), 0);

    // CountDays starts at the midnight of the record's day and ignores its 14:30:07. From March 5,
    // 00:00 to March 7, 12:00 is 2.5 days; counting from the record's own time would give about
    // 1.9.
    ManualClock clock{DateTime::FromParts(2024, 3, 7, 12, 0, 0).AsLocal(60)};
    // Declared after the clock it refers to, so it is destroyed first and does not outlive it.
    ScopedClock useClock{clock};
    EXPECT_FLOAT_EQ(t.CountDays(), 2.5f);
    EXPECT_FLOAT_EQ(t.CountMinutes(), 2.5f * 1440);
    // Fields that make no date: the local time now.
    EXPECT_EQ(TimeInGame(2024, 13, 5, 0, 0, 0).DateTime(), clock.Now());
}

TEST(UtilityGameTest, FormatAndStringTimes) {
    const std::vector<std::string> args = {"Ann", "42"};
    // Doubled braces stand for one literal brace, and a number after the comma is a minimum width:
    // positive pads on the left, negative on the right. A number format such as N0 leaves a string
    // argument as it is. A missing argument, an unclosed or stray brace, or an index that is not a
    // number replaces the whole result with the error text and does not throw.
    const struct {
        const char* format;
        const char* text;
    } cases[] = {
        {"{0} has {1} coins", "Ann has 42 coins"},
        {"{1}{1}", "4242"},
        {"{{{0}}}", "{Ann}"},
        {"[{0,5}][{0,-5}]", "[  Ann][Ann  ]"},
        {"{1:N0}", "42"},
        {"plain", "plain"},
        {"{2}", "Error Content!"},
        {"{0", "Error Content!"},
        {"0}", "Error Content!"},
        {"{x}", "Error Content!"},
        {"{}", "Error Content!"},
    };
    for (const auto& c : cases) EXPECT_EQ(UtilityGame::Format(c.format, args), c.text) << c.format;

    // The text is exactly 14 digits: year, month, day, hour, minute, second. The refused ones have
    // 13 digits, 15 digits, a letter, and a month of 13; they give an empty result.
    EXPECT_EQ(UtilityGame::ConvertStringTime("20240305143000"),
              DateTime::FromParts(2024, 3, 5, 14, 30, 0));
    for (const char* bad : {"2024030514300", "202403051430001", "2024x305143000", "20241305143000"})
        EXPECT_FALSE(UtilityGame::ConvertStringTime(bad).has_value()) << bad;
}

TEST(GameHelperColour, HtmlTextsAndWhiteOnFailure) {
    // In the short forms each digit is doubled, so #0F08 means 00 FF 00 88 and its alpha is 136.
    // Without an alpha part the colour is opaque. Text without the hash that is not a colour name,
    // or with a wrong number of digits, falls back to white.
    const struct {
        const char* text;
        Color color;
    } cases[] = {
        {"#FF0000", Color::FromRGB(255, 0, 0)},
        {"#00ff0080", Color::FromRGB(0, 255, 0, 128)},
        {"#00F", Color::FromRGB(0, 0, 255)},
        {"#0F08", Color::FromRGB(0, 255, 0, 136)},
        {"Yellow", Color::FromRGB(255, 255, 0)},
        {"not a colour", Color::white()},
        {"FF0000", Color::white()},
        {"#12345", Color::white()},
    };
    for (const auto& c : cases) {
        const Color got = GameHelper::GetColorFromString(c.text);
        // One step of an 8-bit channel is 1/255, about 0.0039, so this tolerance absorbs float
        // error but still notices a channel that is off by one.
        EXPECT_NEAR(got.r, c.color.r, 0.003f) << c.text;
        EXPECT_NEAR(got.g, c.color.g, 0.003f) << c.text;
        EXPECT_NEAR(got.b, c.color.b, 0.003f) << c.text;
        EXPECT_NEAR(got.a, c.color.a, 0.003f) << c.text;
    }
}

class TemplateWorldTest : public testsupport::EnvironmentTest {
protected:
    World world;
};

TEST_F(TemplateWorldTest, NoNetworkOnlyWhenNothingIsReachable) {
    // A mobile data connection counts as being connected, just like a local network.
    const std::pair<NetworkReachability, bool> cases[] = {
        {NetworkReachability::NotReachable, true},
        {NetworkReachability::ReachableViaCarrierDataNetwork, false},
        {NetworkReachability::ReachableViaLocalAreaNetwork, false},
    };
    for (auto [reach, none] : cases) {
        Network::SetInternetReachability(reach);
        EXPECT_EQ(UtilityGame::IsNoneConnectInternet(), none);
    }
}

TEST_F(TemplateWorldTest, PauseSetsTheTimeScaleAndTheFlag) {
    world.CreateScene("Pause");
    // Pausing changes two global values, the time scale and the flag, and both must move together
    // in each direction.
    UtilityGame::PauseGame();
    EXPECT_EQ(Time::timeScale(), 0);
    EXPECT_TRUE(UtilityGame::IsGamePause);
    UtilityGame::UnPauseGame();
    EXPECT_EQ(Time::timeScale(), 1);
    EXPECT_FALSE(UtilityGame::IsGamePause);
}

TEST_F(TemplateWorldTest, CornersFollowTheScreenAndTheMainCamera) {
    world.CreateScene("Corners");
    GameObject* cameraObject = world.CreateObject("Main Camera");
    cameraObject->SetTag("MainCamera");
    cameraObject->transform().SetPosition({0, 0, -10});
    Camera* camera = cameraObject->AddComponent<Camera>();
    camera->orthographicSize = 5;

    // Half the visible height is the camera's size, and half the width is that times width /
    // height: 5 * 16 / 9 = 8.89. The bottom edge is raised by 90 pixels turned into world units:
    // 10 units over 1080 pixels gives 90 / 108 = 0.83, and over 1920 pixels 90 / 192. With size 10
    // centred on y = 1 the view spans -9 to 11, and the raise doubles.
    const struct {
        const char* when;
        float left, bottom, right, top;
    } expected[] = {
        {"landscape", -5 * 16.0f / 9, -5 + 90 / 108.0f, 5 * 16.0f / 9, 5},
        {"portrait", -5 * 9.0f / 16, -5 + 90 / 192.0f, 5 * 9.0f / 16, 5},
        {"portrait, a camera moved up by 1 and zoomed to 10", -10 * 9.0f / 16, -9 + 2 * 90 / 192.0f,
         10 * 9.0f / 16, 11},
    };
    // The steps build on each other: the last row keeps the portrait screen set in step 1, so the
    // rows cannot be reordered.
    for (int step = 0; step < 3; ++step) {
        if (step == 1) Screen::SetOrientation(ScreenOrientation::Portrait);
        if (step == 2) {
            cameraObject->transform().SetPosition({0, 1, -10});
            camera->orthographicSize = 10;
        }
        const auto& e = expected[step];
        EXPECT_NEAR(GameHelper::bottomLeft().x, e.left, 1e-4) << e.when;
        EXPECT_NEAR(GameHelper::bottomLeft().y, e.bottom, 1e-4) << e.when;
        EXPECT_NEAR(GameHelper::topRight().x, e.right, 1e-4) << e.when;
        EXPECT_NEAR(GameHelper::topRight().y, e.top, 1e-4) << e.when;
    }
    // The screen is still portrait here. 0.5625 is 9 / 16, so the expected ratio is 1.
    EXPECT_NEAR(GameHelper::GetRatio(), (9.0f / 16) / 0.5625f, 1e-5);
}

Sprite SpriteOf(const char* name, Vector2 size) {
    Sprite s;
    s.name = name;
    s.size = size;
    return s;
}

TEST_F(TemplateWorldTest, SpriteSizesFollowTheSpritesProportions) {
    world.CreateScene("Sprites");
    // Images refer to sprites by name, so the sprites must be in the table before a size is asked
    // for.
    SpriteTable::Add(SpriteOf("Banner", {4, 1}));
    SpriteTable::Add(SpriteOf("Tower", {1, 2.5f}));
    // The given side is taken as it is and the other follows the sprite's proportions: a width of
    // 200 for the 4 by 1 banner gives a height of 50, and a height of 100 for the 1 by 2.5 tower
    // gives a width of 40.
    const struct {
        const char* sprite;
        bool byWidth;
        float length;
        Vector2 size;
    } cases[] = {
        {"Banner", true, 200, {200, 50}},
        {"Banner", false, 30, {120, 30}},
        {"Tower", true, 40, {40, 100}},
        {"Tower", false, 100, {40, 100}},
        {"banner", true, 100, {100, 25}},      // names without case
        {"NoSuchPicture", true, 200, {7, 9}},  // no sprite: the size stays
        {"", false, 200, {7, 9}},
    };
    for (const auto& c : cases) {
        Image* image = world.CreateObject("Picture")->AddComponent<Image>();
        image->sprite = c.sprite;
        RectTransform* rect = image->GetComponent<RectTransform>();
        ASSERT_NE(rect, nullptr);
        // A size that no sprite here would produce, so an untouched rect can be told from a
        // computed one.
        rect->sizeDelta = {7, 9};
        if (c.byWidth)
            GameHelper::SetSizeFollowWidth(*image, c.length);
        else
            GameHelper::SetSizeFollowHeight(*image, c.length);
        EXPECT_NEAR(rect->sizeDelta.x, c.size.x, 1e-4) << c.sprite << " " << c.length;
        EXPECT_NEAR(rect->sizeDelta.y, c.size.y, 1e-4) << c.sprite << " " << c.length;
    }
}

TEST_F(TemplateWorldTest, ASpritesScaleIsTheScreensProportionOverItsWidth) {
    world.CreateScene("Scale");
    SpriteTable::Add(SpriteOf("Banner", {4, 1}));
    SpriteRenderer* banner = SpriteRenderer::Add(*world.CreateObject("Banner"), "Banner");
    SpriteRenderer* none = SpriteRenderer::Add(*world.CreateObject("None"), "NoSuchPicture");
    // Has to be checked before the camera is created below, because the helper falls back to a
    // scale of one when there is no camera.
    EXPECT_EQ(GameHelper::GetSizeScaleOfSprite(*banner), Vector3::one()) << "no camera yet";

    GameObject* cameraObject = world.CreateObject("Main Camera");
    cameraObject->SetTag("MainCamera");
    cameraObject->transform().SetPosition({0, 0, -10});
    cameraObject->AddComponent<Camera>()->orthographicSize = 5;
    // The expected scale is twice the screen's width / height, divided by the sprite's width of 4:
    // 2 * 1.778 / 4 = 0.889 in landscape and 0.281 in portrait. All three axes get the same
    // number, so the sprite is not distorted.
    const struct {
        int width, height;
        float scale;
    } cases[] = {{1920, 1080, 2 * 1920.0f / 1080 / 4}, {1080, 1920, 2 * 1080.0f / 1920 / 4}};
    for (const auto& c : cases) {
        Screen::SetResolution(c.width, c.height);
        const Vector3 scale = GameHelper::GetSizeScaleOfSprite(*banner);
        EXPECT_NEAR(scale.x, c.scale, 1e-6) << c.width;
        EXPECT_EQ(scale.y, scale.x);
        EXPECT_EQ(scale.z, scale.x);
    }
    EXPECT_EQ(GameHelper::GetSizeScaleOfSprite(*none), Vector3::one()) << "no sprite to measure";
}

TEST_F(TemplateWorldTest, CornersAreMeasuredWithTheAskingScenesCamera) {
    // The scene being left still has its main camera when the next one builds its board.
    auto addCamera = [](Scene& s, float size) {
        GameObject* go = s.CreateObject("Main Camera");
        go->SetTag("MainCamera");
        go->transform().SetPosition({0, 0, -10});
        go->AddComponent<Camera>()->orthographicSize = size;
    };
    // Creating the second scene does not remove this one, so two cameras tagged MainCamera exist
    // at once, with sizes 20 and 5.
    world.CreateScene("Leaving", [&](Scene& s) { addCamera(s, 20); });
    // Has no behaviour of its own; it merely gives the call below a component that belongs to the
    // arriving scene.
    struct Asker : Component {};
    Asker* asker = nullptr;
    world.CreateScene("Arriving", [&](Scene& s) {
        addCamera(s, 5);
        asker = s.CreateObject("Asker")->AddComponent<Asker>();
    });
    float left = 0;
    // Inside RunAs the helper works on behalf of the asker, so it picks the camera of size 5 from
    // the asker's scene. The same call outside has no asker and gets the camera of size 20.
    world.RunAs(*asker, "corners", [&] { left = GameHelper::bottomLeft().x; });
    EXPECT_NEAR(left, -5 * 16.0f / 9, 1e-4);
    EXPECT_NEAR(GameHelper::bottomLeft().x, -20 * 16.0f / 9, 1e-4) << "outside: the main camera";
}

TEST_F(TemplateWorldTest, ChildOperationsAndTheSceneWalk) {
    world.CreateScene("Tree");
    GameObject* a = world.CreateObject("A");
    GameObject* a1 = world.CreateObject("A1", &a->transform());
    world.CreateObject("A1x", &a1->transform());
    world.CreateObject("A2", &a->transform());
    world.CreateObject("B");
    std::vector<std::string> names;
    // The walk goes depth first, parents before children and siblings in creation order, which is
    // why A1x comes before A2.
    for (GameObject* o : GameHelper::GetAllObjectsInScene()) names.push_back(o->name());
    EXPECT_EQ(names, (std::vector<std::string>{"A", "A1", "A1x", "A2", "B"}));

    // Hiding affects the children, not the parent itself. A1 is then shown again on its own, and
    // its child A1x is hidden through the other helper.
    GameHelper::HideAllChilds(a->transform());
    EXPECT_FALSE(a1->activeSelf());
    EXPECT_TRUE(a->activeSelf());
    Extension::Show(a1);
    EXPECT_TRUE(a1->activeSelf());
    Extension::Hide(&a1->transform().GetChild(0)->gameObject());
    EXPECT_FALSE(a1->transform().GetChild(0)->gameObject().activeSelf());

    // The children stay attached until the frame ends, so code that counts them right after this
    // call still sees both.
    GameHelper::DeleteAllChilds(a->transform());
    EXPECT_EQ(a->transform().childCount(), 2) << "destruction comes at the end of the frame";
    world.Step(0.02);
    EXPECT_EQ(a->transform().childCount(), 0);

    GameObject* b = world.Find("B");
    for (const char* n : {"B1", "B2", "B3"}) world.CreateObject(n, &b->transform());
    // This variant removes the children at once, with no step needed. With three of them, a loop
    // that moves its index forward while the list shrinks would leave one behind.
    GameHelper::DeleteDestroyImmediateAllChilds(b->transform());
    EXPECT_EQ(b->transform().childCount(), 0);
}

TEST_F(TemplateWorldTest, RandomNumbersRepeatFromTheClockAndKeepTheirRanges) {
    // The clock stands still, so both resets find the same time and must start the same sequence.
    ManualClock clock{DateTime::FromParts(2024, 3, 5, 14, 30, 0).AsLocal(0)};
    ScopedClock useClock{clock};
    auto draw = [] {
        RandNumber::ResetRandom();
        std::vector<float> out;
        for (int i = 0; i < 200; ++i) {
            // For whole numbers the upper bound is excluded, giving 3 to 6; the float versions may
            // return their upper bound.
            const int n = RandNumber::Random(3, 7);
            EXPECT_GE(n, 3);
            EXPECT_LT(n, 7);
            const float f = RandNumber::Random(-2.0f, 2.0f);
            EXPECT_GE(f, -2.0f);
            EXPECT_LE(f, 2.0f);
            const float u = RandNumber::Random01();
            EXPECT_GE(u, 0.0f);
            EXPECT_LE(u, 1.0f);
            out.insert(out.end(), {static_cast<float>(n), f, u});
        }
        return out;
    };
    // Compares two full runs of 600 numbers each. All three kinds of draw are mixed in one list,
    // so a difference in any of them shows up.
    EXPECT_EQ(draw(), draw());
    // An empty or reversed range returns the lower argument position, the first one, instead of
    // failing.
    EXPECT_EQ(RandNumber::Random(5, 5), 5);
    EXPECT_EQ(RandNumber::Random(5, 2), 5);
}

}  // namespace
