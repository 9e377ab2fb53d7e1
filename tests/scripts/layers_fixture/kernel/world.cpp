#include "kernel/world.h"

#include "ui/button.h"
