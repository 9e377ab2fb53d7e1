#pragma once

#include "kernel/world.h"
