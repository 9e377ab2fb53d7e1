#include "base/secret.h"
#include "games/b/arena.h"
#include "top/view.h"
