/*
 * Sends the target's position to the agent again every frame, so a moving target is followed; a
 * missing agent or target skips the frame.
 */
#include "games/hub_hunt/hunt/na_mesh.h"

#include "engine/nav/nav_mesh_agent.h"

namespace hunt {

void NaMesh::Start() {
    agent = GetComponent<engine::NavMeshAgent>();
}

void NaMesh::Update() {
    engine::NavMeshAgent* a = agent.get();
    engine::GameObject* t = target.get();
    if (a && t) a->SetDestination(t->transform().position());
}

}  // namespace hunt
