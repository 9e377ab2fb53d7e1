/*
 * Builds the round's characters and decision panel in code, and the animator controllers that
 * drive them. The builders attach components and child objects, and the clips find those children
 * again by name, so the names "Figure", "Body" and "Puddle" bind the two halves together. Clip
 * events likewise name methods or messages on the animated object. The controllers are shared by
 * every object that uses them, while the state of a pose lives in the object's own transforms.
 */
#include "games/hub_hunt/hunt/hunt_prefabs.h"

#include <cmath>

#include "core/looks/looks.h"
#include "core/profile/player_skin.h"
#include "engine/anim/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/character/third_person_controller.h"
#include "engine/nav/nav_mesh_agent.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/character_controller.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"
#include "engine/render/shape_renderer.h"
#include "engine/ui/button.h"
#include "engine/ui/joystick.h"
#include "games/hub_hunt/customization/character_customization_for_game.h"
#include "games/hub_hunt/customization/crew_catalog.h"
#include "games/hub_hunt/hunt/characters_audio.h"
#include "games/hub_hunt/hunt/decision_script.h"
#include "games/hub_hunt/hunt/enemy_vision.h"
#include "games/hub_hunt/hunt/na_mesh.h"
#include "games/hub_hunt/hunt/npc.h"
#include "games/hub_hunt/hunt/player_audio_controller.h"
#include "games/hub_hunt/hunt/player_collider.h"
#include "games/hub_hunt/hunt/player_kill_controller.h"
#include "games/hub_hunt/hunt/player_kill_detector.h"
#include "games/hub_hunt/hunt/sounds.h"
#include "games/hub_hunt/hunt/upright_figure.h"

namespace hunt {

using namespace engine;

namespace {

// Figures are drawn over x and z seen from above, so "up the picture" is local z. The imposter
// keeps its figure under its visible body.
Transform* FigureOf(GameObject& character) {
    // A crewmember has the figure as a direct child and the imposter one level down. Null is
    // returned when neither path exists, and the callers then skip the pose.
    Transform& t = character.transform();
    if (Transform* f = t.Find("Figure")) return f;
    return t.Find("Body/Figure");
}

// The absolute sine gives one hop per `period` and never dips below 0. With 0.25 and 0.06 the
// figure peaks at 0.06 after 0.125 s and is down again at 0.25 s.
void Bob(GameObject& character, float time, float period, float amount) {
    if (Transform* f = FigureOf(character))
        f->localPosition.z = amount * std::fabs(std::sin(time * Mathf::PI / period));
}

// Clears the height a walk clip left behind when it was cut off in mid-hop.
void Rest(GameObject& character) {
    if (Transform* f = FigureOf(character)) f->localPosition.z = 0;
}

AnimationClip Idle() {
    AnimationClip idle("Idle", 1, true);
    idle.sample = [](GameObject& go, float, float) { Rest(go); };
    return idle;
}

ShapeRenderer* Shape(GameObject& go, ShapeKind kind, Vector2 size, Vector2 offset, Color color,
                     int order) {
    return ShapeRenderer::Add(go, kind, size, color, order, offset);
}

}  // namespace

std::shared_ptr<const AnimatorController> CrewmemberController() {
    // Built on the first call and shared afterwards; it is const because a change would reach
    // every crewmember.
    static const std::shared_ptr<const AnimatorController> controller = [] {
        auto c = std::make_shared<AnimatorController>();
        c->name = "Crewmember";
        c->AddFloat("Speed").AddBool("Killed");
        AnimationClip walk("Walk", 0.5f, true);
        // Half a second of clip holds two hops of 0.25 s, so the loop joins at height 0.
        walk.sample = [](GameObject& go, float time, float) { Bob(go, time, 0.25f, 0.06f); };
        AnimationClip dead("Dead", 1, true);
        dead.sample = [](GameObject& go, float, float) {
            if (Transform* f = FigureOf(go)) {
                // Lying on the floor: flattened down the picture, with the puddle showing.
                f->localPosition.z = -0.2f;
                // Set to a fixed value, not multiplied, so sampling the clip again does not
                // flatten the figure further.
                f->localScale.z = 0.45f;
            }
            if (Transform* p = go.transform().Find("Puddle")) p->gameObject().SetActive(true);
        };
        // Walk starts above 0.1 and stops below it; at exactly 0.1 the current state holds.
        c->AddState("Idle", Idle())
            .AddTransition("Walk")
            .AddCondition(AnimatorCondition::Greater("Speed", 0.1f));
        c->AddState("Walk", std::move(walk))
            .AddTransition("Idle")
            .AddCondition(AnimatorCondition::Less("Speed", 0.1f));
        // No transition leads out, so a killed crewmember stays in this pose.
        c->AddState("Dead", std::move(dead));
        c->AddAnyStateTransition("Dead").AddCondition(AnimatorCondition::Bool("Killed", true));
        c->defaultState = "Idle";
        return c;
    }();
    return controller;
}

std::shared_ptr<const AnimatorController> ImposterController() {
    static const std::shared_ptr<const AnimatorController> controller = [] {
        auto c = std::make_shared<AnimatorController>();
        c->name = "Imposter";
        c->AddFloat("Speed").AddTrigger("Hit");
        AnimationClip walk("Walk", 0.6f, true);
        walk.sample = [](GameObject& go, float time, float) { Bob(go, time, 0.3f, 0.07f); };
        // The footsteps fall 0.3 s apart, the length of one hop, so they keep an even beat across
        // the loop. "StepSound" fires once per loop.
        walk.AddEvent(0.1f, "OnFootstep").AddEvent(0.4f, "OnFootstep").AddEvent(0.4f, "StepSound");
        AnimationClip lunge("Kill", 0.5f);
        lunge.sample = [](GameObject& go, float time, float) {
            if (Transform* f = FigureOf(go)) {
                // Swells from 1 to 1.25 at 0.25 s and back to 1 at 0.5 s. The clamp holds later
                // times at the end value, so the figure finishes at its normal size.
                float s = 1 + 0.25f * std::sin(Mathf::Clamp01(time / 0.5f) * Mathf::PI);
                f->localScale.z = s;
                // The sign of x is kept, so a mirrored figure stays mirrored during the swell.
                f->localScale.x = (f->localScale.x < 0 ? -s : s);
            }
        };
        lunge.AddEvent(0.45f, "BoolInAnimationHitFalse");
        c->AddState("Idle", Idle())
            .AddTransition("Walk")
            .AddCondition(AnimatorCondition::Greater("Speed", 0.1f));
        c->AddState("Walk", std::move(walk))
            .AddTransition("Idle")
            .AddCondition(AnimatorCondition::Less("Speed", 0.1f));
        c->AddState("Kill", std::move(lunge)).AddTransition("Idle").SetExitTime(1);
        c->AddAnyStateTransition("Kill").AddCondition(AnimatorCondition::Trigger("Hit"));
        c->defaultState = "Idle";
        return c;
    }();
    return controller;
}

NPC* MakeCrewmember(Scene& scene, const std::string& name, Vector3 position,
                    const CrewmemberSettings& settings) {
    GameObject* go = scene.CreateObject(name);
    go->SetTag("Crewmember");
    go->transform().SetPosition(position);
    go->AddComponent<Rigidbody>()->isKinematic = true;
    go->AddComponentWith<CapsuleCollider>([](CapsuleCollider& c) {
        c.isTrigger = true;
        c.radius = 0.4f;
        c.height = 2;
        c.center = {0, 1, 0};
    });
    go->AddComponentWith<NavMeshAgent>([&](NavMeshAgent& a) {
        a.speed = settings.speed;
        a.angularSpeed = 0;
        a.stoppingDistance = 0;
    });
    go->AddComponent<Animator>()->runtimeAnimatorController = CrewmemberController();
    go->AddComponent<PlayerKillDetector>();
    NPC* npc = go->AddComponent<NPC>();
    // Raises the sight rays to the middle of the 2-high capsule, clear of floor level.
    go->AddComponent<EnemyVision>()->offset = {0, 1, 0};

    // The figure and puddle objects exist even when nothing is drawn, so the clips still find them
    // by name.
    GameObject* figure = scene.CreateObject("Figure", &go->transform());
    figure->AddComponent<UprightFigure>();
    GameObject* puddle = scene.CreateObject("Puddle", &go->transform());
    puddle->AddComponent<UprightFigure>();
    if (settings.drawn) {
        core::Looks::AddCrewmember(*figure, settings.color, settings.height, 2);
        const float h = settings.height;
        Shape(*puddle, ShapeKind::Circle, {1.2f * h, 0.5f * h}, {0, -0.3f * h},
              Color::FromRGB(150, 20, 24), 1);
        Shape(*puddle, ShapeKind::Capsule, {0.32f * h, 0.1f * h}, {0.05f * h, 0.02f * h},
              Color::FromRGB(240, 236, 220), 3);
    }
    // Stays hidden until the "Dead" clip shows it.
    puddle->SetActive(false);
    return npc;
}

void BuildPet(GameObject& pet, Vector3 position, Ref<GameObject> target) {
    pet.transform().SetPosition(position);
    pet.AddComponentWith<NavMeshAgent>([](NavMeshAgent& a) {
        a.speed = 5;
        a.angularSpeed = 0;
        // Stops the pet 1.2 short of its target, so it does not stand on it.
        a.stoppingDistance = 1.2f;
    });
    pet.AddComponentWith<NaMesh>([&](NaMesh& n) { n.target = target; });
    GameObject* figure = pet.scene().CreateObject("PetFigure", &pet.transform());
    figure->AddComponent<UprightFigure>();
    core::Looks::AddCrewmember(*figure, Color::FromRGB(250, 180, 60), 0.7f, 1);
}

ImposterParts MakeImposter(Scene& scene, Vector3 position, const ImposterUi& ui,
                           core::PlayerSkin& skin, float walkSpeed) {
    ImposterParts parts;
    GameObject* go = scene.CreateObject("Imposter");
    parts.root = go;
    go->SetTag("Imposter");
    go->transform().SetPosition(position);

    // The visible body comes first: vents hide the imposter by hiding its first child.
    GameObject* body = scene.CreateObject("Body", &go->transform());
    // `EnemyVision` also reads the first child, to tell whether the imposter is showing.
    parts.body = body;
    GameObject* figure = scene.CreateObject("Figure", &body->transform());
    figure->AddComponent<UprightFigure>();
    hub::CrewFigure look = hub::AddCustomizableCrewmember(*figure, 1.3f, 4);
    body->AddComponentWith<hub::CharacterCustomizationForGame>(
        [&](hub::CharacterCustomizationForGame& c) {
            c.Customizations = {look.body, look.hats};
            // A pointer to the caller's skin is stored, so that skin must outlive the component.
            c._currentSkin = &skin;
        });

    go->AddComponent<Rigidbody>()->isKinematic = true;
    go->AddComponentWith<SphereCollider>([](SphereCollider& s) {
        s.isTrigger = true;
        s.radius = 1;
        s.center = {0, 1, 0};
    });
    go->AddComponentWith<CharacterController>([](CharacterController& c) {
        c.radius = 0.35f;
        c.height = 1.6f;
        // Centre 0.9 with height 1.6 spans 0.1 to 1.7, leaving a small gap above the origin.
        c.center = {0, 0.9f, 0};
    });
    go->AddComponent<Animator>()->runtimeAnimatorController = ImposterController();
    parts.walker = go->AddComponentWith<ThirdPersonController>([&](ThirdPersonController& w) {
        w.MoveSpeed = walkSpeed;
        w.joystick = ui.joystick;
    });
    parts.kill = go->AddComponentWith<PlayerKillController>([&](PlayerKillController& k) {
        k.KillButton = ui.killButton;
        k.KillButtonImage = ui.killFill;
        k.KillButtonCoolDownText = ui.coolDownText;
    });
    go->AddComponent<PlayerCollider>();
    go->AddComponentWith<Sounds>([](Sounds& s) {
        s.FootstepAudioClips = {AudioClip(kFootstepClips[0], 0.2f),
                                AudioClip(kFootstepClips[1], 0.2f)};
    });
    go->AddComponent<CharactersAudio>();
    // The walk loop has its own source, apart from the effects, so the two can start and stop
    // independently.
    auto* walkLoop = go->AddComponentWith<AudioSource>([](AudioSource& a) {
        a.clip = AudioClip(kWalkLoopClip, 1.2f);
        a.loop = true;
        a.playOnAwake = false;
        a.volume = 0.4f;
    });
    auto* effects =
        go->AddComponentWith<AudioSource>([](AudioSource& a) { a.playOnAwake = false; });
    auto* audio = go->AddComponentWith<PlayerAudioController>([&](PlayerAudioController& p) {
        p.audioSourceWalk = walkLoop;
        p.audioSourceEffects = effects;
        p.VentIn = AudioClip(kVentInClip, 0.8f);
    });

    // The handlers capture handles, not raw pointers, so one that runs after its component is
    // destroyed finds an empty handle and does nothing.
    Ref<PlayerAudioController> audioRef = audio;
    parts.walker->movingChanged.Subscribe(audio, [audioRef](bool moving) {
        if (PlayerAudioController* a = audioRef.get())
            moving ? a->PlayWalkingSound() : a->StopWalking();
    });
    Ref<PlayerKillController> killRef = parts.kill;
    if (Button* button = ui.killButton.get())
        button->onClick.Subscribe(parts.kill, [killRef] {
            if (PlayerKillController* k = killRef.get()) k->Kill();
        });
    return parts;
}

std::shared_ptr<const AnimatorController> DecisionController() {
    static const std::shared_ptr<const AnimatorController> controller = [] {
        auto c = std::make_shared<AnimatorController>();
        c->name = "Decision";
        c->AddBool("Survived");
        AnimationClip vote("Vote", 1);
        // At 0.6 s the crew hides, just after the 0.5 s that `EnemyVision::WaitAndNewTask` waits
        // before giving them new tasks.
        vote.AddEvent(0.6f, "OnAnimationSurviveStart");
        AnimationClip survive("Survive", 2);
        // The end event sits on the clip's last moment, so a survived vote closes itself, 1 + 2 =
        // 3 s after it began.
        survive.AddEvent(0.2f, "AnimationSurviveSound").AddEvent(2, "OnAnimationSurviveEnd");
        AnimationClip eject("Eject", 2);
        // No end event here: after an ejection the decision stays under way until a continue calls
        // `OnAnimationSurviveEnd`.
        eject.AddEvent(0.2f, "AnimationEjectSound").AddEvent(1.5f, "AdsForContinue");
        AnimatorState& state = c->AddState("Vote", std::move(vote));
        // Both transitions wait for the full vote, and their opposite conditions let exactly one
        // pass, so "Survived" must be set before then.
        state.AddTransition("Survive").SetExitTime(1).AddCondition(
            AnimatorCondition::Bool("Survived", true));
        state.AddTransition("Eject").SetExitTime(1).AddCondition(
            AnimatorCondition::Bool("Survived", false));
        c->AddState("Survive", std::move(survive));
        c->AddState("Eject", std::move(eject));
        c->defaultState = "Vote";
        return c;
    }();
    return controller;
}

DecisionPanelParts AddDecisionPanel(GameObject& panel) {
    DecisionPanelParts parts;
    parts.panel = &panel;
    panel.AddComponent<Animator>()->runtimeAnimatorController = DecisionController();
    parts.decision = panel.AddComponent<Decision_Script>();
    // `EnemyVision` shows the panel when a body is found; until then it stays hidden.
    panel.SetActive(false);
    return parts;
}

DecisionPanelParts MakeDecisionPanel(Scene& scene, Transform* parent) {
    return AddDecisionPanel(*scene.CreateObject("DecisionPanel", parent));
}

}  // namespace hunt
