#pragma once
// The base of a camera script that places its camera every frame after
// everything else has moved. A script that wants the camera for a moment (a
// shake) finds it through this type, switches it off, and switches it back
// on; while off, the camera stays where it was left.

#include "engine/core/Component.h"

namespace engine {

class CameraFollow : public Component {};

}  // namespace engine
