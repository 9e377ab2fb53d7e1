#pragma once

#include "base/secret.h"
#include "kernel/world.h"
