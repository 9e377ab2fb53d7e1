#include "kernel/world.h"
#include "support/fixture.h"
#include "ui/button.h"
