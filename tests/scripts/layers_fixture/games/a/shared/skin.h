#pragma once

#include "ui/button.h"
