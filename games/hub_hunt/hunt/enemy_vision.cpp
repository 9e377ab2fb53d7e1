/*
 * Turns a crewmember's sight into a vote. Each fixed step walks the body list, filters by
 * distance, then casts a fan of rays; a seen body becomes the walking target and one near enough
 * starts the decision. The ray test and the decision take their body by index, through
 * `_targetCount` and `_foundBodyNumber`, so those must be set before the calls. A routine then
 * hides the body and gives the crew new tasks.
 */
#include "games/hub_hunt/hunt/enemy_vision.h"

#include <cmath>

#include "engine/base/random.h"
#include "engine/object/transform.h"
#include "engine/object/world.h"
#include "engine/physics/debug.h"
#include "engine/physics/physics.h"
#include "games/hub_hunt/hunt/decision_script.h"
#include "games/hub_hunt/hunt/npc.h"
#include "games/hub_hunt/hunt/player_kill_detector.h"
#include "games/hub_hunt/hunt/random_direction_for_npc.h"
#include "games/hub_hunt/round/scene_lookup.h"

namespace hunt {

namespace {

bool Reported(const engine::GameObject& body) {
    const auto* detector = body.GetComponent<PlayerKillDetector>();
    return detector && detector->reported;
}

}  // namespace

void EnemyVision::Start() {
    _npcScript = GetComponent<NPC>();
}

void EnemyVision::FixedUpdate() {
    // The list may grow during the loop (a decision does not kill), so its size is read anew.
    for (std::size_t i = 0; i < target.size(); ++i) {
        _targetCount = static_cast<std::int32_t>(i);
        engine::GameObject* body = target[i].get();
        if (!body || Reported(*body)) continue;
        const float d =
            engine::Vector3::Distance(transform().position(), body->transform().position());
        // The distance test comes first, so the fan of rays is cast only for a body in range.
        if (!(d < static_cast<float>(distance)) || !RayToScan()) continue;
        if (NPC* walker = _npcScript.get()) walker->movePositionTransform = body;
        if (d < kFoundDistance) {
            // The mark sits on the body, so the other crewmembers' visions skip it too.
            if (auto* detector = body->GetComponent<PlayerKillDetector>())
                detector->reported = true;
            _foundBodyNumber = _targetCount;
            // Shown first, so the decision's component can be found.
            if (engine::GameObject* panel = DecisionPanel.get()) panel->SetActive(true);
            PlayerCloseToBody();
        }
    }
}

bool EnemyVision::RayToScan() {
    // Degrees become radians here. The defaults give 40 / 8 = 5 degrees a step, so the rays lie at
    // 0, 5 and on to 35 degrees, 15 rays with both sides.
    const float step = angle * 0.017453292f / static_cast<float>(rays);
    float a = 0;
    bool any = false;
    for (std::int32_t i = 0; i < rays; ++i) {
        const float s = std::sin(a);
        const float c = std::cos(a);
        if (GetRaycast(transform().TransformDirection({s, 0, c}))) any = true;
        // At angle 0 both sides are the same ray, so it is cast once.
        if (s != 0 && GetRaycast(transform().TransformDirection({-s, 0, c}))) any = true;
        a += step;
    }
    return any;
}

bool EnemyVision::GetRaycast(const engine::Vector3& dir) {
    const engine::Vector3 origin = transform().position() + offset;
    const float length = static_cast<float>(distance);
    const auto hit = engine::Physics::Raycast(origin, dir, length);
    if (!hit) {
        engine::Debug::DrawLine(origin, origin + dir * length, engine::Color::red());
        return false;
    }
    engine::GameObject* body = target[static_cast<std::size_t>(_targetCount)].get();
    // Another collider in front of the body blocks the view, since just the first hit counts.
    const bool isBody = body && &hit->collider->gameObject() == body;
    engine::Debug::DrawLine(origin, hit->point,
                            isBody ? engine::Color::green() : engine::Color::blue());
    return isBody;
}

void EnemyVision::PlayerCloseToBody() {
    engine::GameObject* imposter = world().FindWithTag("Imposter");
    Decision_Script* decision = FindInScene<Decision_Script>(scene());
    engine::Ref<engine::GameObject> body = target[static_cast<std::size_t>(_foundBodyNumber)];
    if (imposter && body && decision) {
        const float d = engine::Vector3::Distance(body->transform().position(),
                                                  imposter->transform().position());
        engine::Transform& it = imposter->transform();
        const bool shown = it.childCount() > 0 && it.GetChild(0)->gameObject().activeSelf();
        // At distance 5 a roll of 0.4 or more sets `Survive` true and a lower one changes nothing.
        // At 2 or less no roll is made here.
        if (d < kSuspectDistance && shown) {
            if (d <= kCaughtDistance)
                decision->Survive = false;
            else if (engine::Random::value() >= kRollAtLeast)
                decision->Survive = true;
        }
    }
    // Comes after the checks above, because `MakeADicision` reads `Survive` to choose between
    // rolling and ejecting.
    if (decision) decision->MakeADicision();
    // The vote hides the living crew, this crewmember among them; the task dispatcher stays.
    engine::Component* runner = FindInScene<RandomDirectionForNPC>(scene());
    if (!runner) runner = this;
    runner->StartRoutine(WaitAndNewTask(kHideDelay, body, &world()));
}

engine::Routine EnemyVision::WaitAndNewTask(float seconds, engine::Ref<engine::GameObject> body,
                                            engine::World* world) {
    co_await engine::Seconds(seconds);
    // The body may have been destroyed during the wait, so the handle is read afterwards.
    if (engine::GameObject* b = body.get()) b->SetActive(false);
    ChengeDirectionAfterBodyWasFound(*world);
}

void EnemyVision::ChengeDirectionAfterBodyWasFound(engine::World& world) {
    for (engine::GameObject* crew : world.FindGameObjectsWithTag("Crewmember"))
        if (auto* walker = crew->GetComponent<NPC>()) walker->NewTask();
}

}  // namespace hunt
