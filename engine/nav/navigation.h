#pragma once

// Navigation in one include, for game code.
#include "engine/nav/nav_grid.h"
#include "engine/nav/nav_mesh.h"
#include "engine/nav/nav_mesh_agent.h"
#include "engine/nav/nav_mesh_surface.h"
