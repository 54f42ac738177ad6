/*
 * Reaches the transform through the hit's gameObject, which must not be null.
 */
#include "engine/physics/RaycastHit.h"

#include "engine/core/GameObject.h"

namespace engine {

Transform& RaycastHit::transform() const { return gameObject->transform(); }

}  // namespace engine
