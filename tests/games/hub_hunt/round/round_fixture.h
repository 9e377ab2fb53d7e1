#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/analytics/fake_analytics.h"
#include "engine/audio/sound_events.h"
#include "engine/base/log.h"
#include "engine/engine.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_kit.h"
#include "games/hub_hunt/hunt/fmode_events.h"
#include "games/hub_hunt/round/door_system.h"
#include "games/hub_hunt/round/health_bar.h"
#include "games/hub_hunt/round/round_prefabs.h"
#include "games/hub_hunt/round/sabotage_controller.h"
#include "games/hub_hunt/round/time_over.h"
#include "services/analytics/game_analytics.h"
#include "support/test_environment.h"

namespace roundtest {

inline constexpr const char* kDoorsClosed = "event:/DoorsClosed";
inline constexpr const char* kDoorsOpened = "event:/DoorsOpened";
inline constexpr const char* kSabotage = "event:/Sabotage";

/// Which of the round's lockable parts the scene builder makes first.
enum class Order { SabotageFirst, DoorsFirst };

/// The parts of a round scene "Hunt" made with the round's builders.
struct Round {
    hunt::RoundTimerParts timer;
    hunt::SabotageParts sabotage;
    std::vector<hunt::DoorGroupParts> doors;
};

/// Two door groups: "DoorsA" with a double door, "DoorsB" with one door.
inline std::vector<hunt::DoorGroupSettings> TwoGroups() {
    hunt::DoorGroupSettings a;
    a.name = "DoorsA";
    a.doors = {{{-0.5f, 0, 4}, -90}, {{0.5f, 0, 4}, 90}};  // the halves slide apart
    hunt::DoorGroupSettings b;
    b.name = "DoorsB";
    b.doors = {{{6, 0, 0}, 0}};
    b.buttonPosition = {-330, 130};
    return {a, b};
}

/// A world with a fake analytics client (the environment clears the sound record, the log
/// capture and the round's analytics flag).
class RoundTest : public testsupport::EnvironmentTest {
protected:
    RoundTest() { engine::analytics::AnalyticsClient::Use(&analytics); }

    /// Loads "Hunt": the sound events, a canvas, the timer, then the sabotage buttons and the
    /// door groups in `order`.
    void LoadRound(Order order, std::vector<hunt::DoorGroupSettings> groups = TwoGroups()) {
        world.SetBuildList(
            {{"Hunt", [this, order, groups](engine::Scene& scene) {
                  round = Round{};
                  scene.CreateObject("FMODE_Events")
                      ->AddComponentWith<hunt::FMODE_Events>([](auto& e) {
                          e.DoorsClosed = kDoorsClosed;
                          e.DoorsOpened = kDoorsOpened;
                          e.SabotageSound = kSabotage;
                      });
                  engine::GameObject* canvas = engine::ui::MakeCanvas(scene);
                  round.timer = hunt::MakeRoundTimer(canvas->transform());
                  if (order == Order::SabotageFirst)
                      round.sabotage = hunt::MakeSabotageButtons(canvas->transform());
                  for (const auto& g : groups)
                      round.doors.push_back(hunt::MakeDoorGroup(scene, canvas->transform(), g));
                  if (order == Order::DoorsFirst)
                      round.sabotage = hunt::MakeSabotageButtons(canvas->transform());
              }}});
        ASSERT_NE(world.LoadSceneNow("Hunt"), nullptr);
    }

    /// A tap on a button as the player makes it: only an interactable button answers.
    static void Click(engine::Button* button) {
        ASSERT_NE(button, nullptr);
        ASSERT_TRUE(button->IsInteractable()) << button->name() << " is locked";
        button->onClick.Raise();
    }

    double Now() const { return world.time().time; }

    /// Steps frames of 0.02 s until `condition` holds; returns the game time of the frame that
    /// made it hold (the time now when it holds already), or -1 after `maxSeconds`.
    template <class F>
    double StepUntil(F condition, double maxSeconds) {
        if (condition()) return Now();
        for (int i = 0; i < static_cast<int>(maxSeconds / 0.02); ++i) {
            const double frame = Now();
            world.Step(0.02);
            if (condition()) return frame;
        }
        return -1;
    }

    /// Game times at which `eventId` was played.
    static std::vector<double> Played(const std::string& eventId) {
        std::vector<double> times;
        for (const auto& r : engine::SoundEvents::Records())
            if (r.eventId == eventId) times.push_back(r.time);
        return times;
    }

    engine::analytics::FakeAnalyticsClient analytics;
    engine::World world;
    Round round;
};

}  // namespace roundtest
