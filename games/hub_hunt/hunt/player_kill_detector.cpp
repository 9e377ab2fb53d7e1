/*
 * Turns a living crewmember into a body and passes the news on to the survivors and the win check.
 * The whole change runs through Killed; its tagging and win-check steps can also be started on
 * their own by message.
 */
#include "games/hub_hunt/hunt/player_kill_detector.h"

#include "engine/anim/animator.h"
#include "engine/base/log.h"
#include "engine/nav/nav_mesh_agent.h"
#include "engine/object/world.h"
#include "games/hub_hunt/hunt/enemy_vision.h"
#include "games/hub_hunt/hunt/win_panel.h"

namespace hunt {

void PlayerKillDetector::Awake() {
    RegisterMessage("ChangeTag", [this] { ChangeTag(); });
    RegisterMessage("WinPanelActivation", [this] { WinPanelActivation(); });
}

void PlayerKillDetector::Start() {
    _anim = GetComponent<engine::Animator>();
}

void PlayerKillDetector::Killed() {
    isAlive = false;
    engine::Log::Info("Killed", this);
    // A kill in the very frame the crewmember was made comes before its start.
    if (!_anim) _anim = GetComponent<engine::Animator>();
    if (engine::Animator* a = _anim.get()) a->SetBool("Killed", true);
    if (auto* agent = GetComponent<engine::NavMeshAgent>()) agent->SetEnabled(false);
    // The order of these three calls matters. Once retagged, the victim is no longer found by the
    // search for "Crewmember", so it does not enter its own body list, and the win check must come
    // last because it counts the entries just added.
    ChangeTag();
    BodyPosition();
    WinPanelActivation();
}

void PlayerKillDetector::ChangeTag() {
    gameObject().SetTag("Dead");
}

void PlayerKillDetector::BodyPosition() {
    for (engine::GameObject* crew : world().FindGameObjectsWithTag("Crewmember"))
        if (auto* vision = crew->GetComponent<EnemyVision>())
            vision->target.emplace_back(&gameObject());
}

void PlayerKillDetector::WinPanelActivation() {
    if (WinPanel* panel = world().FindObjectOfType<WinPanel>()) panel->WinPanelStart();
}

}  // namespace hunt
