#pragma once

#include "base/math.h"
#include "button_parts.h"
