#pragma once
// The tutorial's run-wide state that the cameras and the HUD share.

#include <string>

class TutorialScript {
public:
    // The name of the enemy in the sights, or empty; empty when the run
    // starts. The aiming camera writes it, the crosshair and the tutorial read it.
    static std::string enemyName;
};
