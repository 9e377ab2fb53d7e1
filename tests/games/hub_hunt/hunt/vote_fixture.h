#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "engine/analytics/analytics.h"
#include "engine/anim/animator.h"
#include "engine/audio/sound_events.h"
#include "games/hub_hunt/hunt/decision_script.h"
#include "games/hub_hunt/hunt/free_continue_script.h"
#include "games/hub_hunt/round/health_bar.h"
#include "games/hub_hunt/round/round_prefabs.h"
#include "games/hub_hunt/round/time_over.h"
#include "hunt_fixture.h"

namespace hunttest {

/// The fixture round with two crewmembers in play (0 becomes the body, 1 finds it) and the
/// round's vote and timer: the decision panel with its clips, the continue offers after an
/// ejection and after time-over, and the round timer with its time-over panel. A third
/// crewmember is kept out of play (hidden), so one body does not win the round; a layout with
/// `crew` 2 has none, and its one body wins. The imposter starts far away in a corner.
class VoteTest : public HuntTest {
protected:
    struct Layout {
        Vector3 body{-5, 0, 2};
        Vector3 finder{-5, 0, -3};
        float finderYaw = 0;
        std::vector<Vector3> points = {{-5, 0, -3}, {5, 0, 3}};
        Vector3 imposter{7, 0, 4};
        int crew = 3;
    };

    void Open() { Open(Layout{}); }
    void Open(const Layout& l) {
        MapOptions o;
        o.crew = l.crew;
        o.points = l.points;
        o.starts = {l.body, l.finder, {7, 0, -4}};
        o.vote = true;
        o.timer = true;
        Scene& scene = world.CreateScene("Hunt", [&](Scene& s) { BuildMap(s, o); });
        world.SetActiveScene(scene);
        round = &scene;
        decisionPanel = parts.decision.panel;
        decision = parts.decision.decision;
        continuePanel = parts.decisionContinue;
        freeContinue = parts.decisionFreeContinue;
        continueFill = freeContinue->Time;
        timeContinuePanel = parts.timeContinue;
        timeFreeContinue = parts.timeFreeContinue;
        timer = parts.timer;
        ImposterObject().transform().SetPosition(l.imposter);
        world.Step(0.02);
        // After the first task points are drawn: the finder stands where the layout puts it.
        Crew(0).transform().SetPosition(l.body);
        Crew(1).transform().SetPosition(l.finder);
        Crew(1).transform().SetRotation(Quaternion::Euler(0, l.finderYaw, 0));
        Crew(1).movePositionTransform = points[0];
        if (l.crew > 2) Crew(2).gameObject().SetActive(false);
    }

    GameObject& Body() { return Crew(0).gameObject(); }
    GameObject& Finder() { return Crew(1).gameObject(); }
    float FinderToBody() {
        return Vector3::Distance(Finder().transform().position(), Body().transform().position());
    }
    int Played(const std::string& id) {
        const auto& r = SoundEvents::Records();
        return static_cast<int>(
            std::count_if(r.begin(), r.end(), [&](const auto& e) { return e.eventId == id; }));
    }
    const analytics::AnalyticsEvent* Event(const std::string& name) {
        for (const auto& e : analytics.events)
            if (e.name == name) return &e;
        return nullptr;
    }
    static const analytics::Parameter* Param(const analytics::AnalyticsEvent& e,
                                             const std::string& name) {
        for (const auto& p : e.parameters)
            if (p.name == name) return &p;
        return nullptr;
    }

    Ref<GameObject> decisionPanel;
    Ref<hunt::Decision_Script> decision;
    /// The continue offer after an ejection, its free continue and that one's countdown.
    Ref<GameObject> continuePanel;
    Ref<hunt::Free_Continue_Script> freeContinue;
    Ref<Image> continueFill;
    /// The continue offer after time-over.
    Ref<GameObject> timeContinuePanel;
    Ref<hunt::Free_Continue_Script> timeFreeContinue;
    hunt::RoundTimerParts timer;
};

}  // namespace hunttest
