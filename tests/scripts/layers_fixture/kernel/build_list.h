#pragma once

#include "top/view.h"
