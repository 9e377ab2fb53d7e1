#pragma once

#include "base/math.h"
