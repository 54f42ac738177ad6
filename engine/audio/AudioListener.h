#pragma once
// The ear of the scene, usually on the camera: 3D sources are heard from its
// position and panned by its right-hand side. With no listener enabled, 3D
// sources play as 2D. When several are enabled, the latest one hears.

#include "engine/core/Component.h"

namespace engine {

class AudioListener : public Component {
public:
    void onEnable() override;
    void onDisable() override;

    // The most recently enabled listener that is still enabled, or null.
    static AudioListener* active();
};

}  // namespace engine
