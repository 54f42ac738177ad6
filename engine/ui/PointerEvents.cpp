#include "engine/ui/PointerEvents.h"
