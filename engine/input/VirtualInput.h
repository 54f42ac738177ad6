#pragma once
// The virtual input layer: named axes from -1 to 1 that on-screen widgets set
// (the joystick sets "Horizontal" and "Vertical", the slider "VSlider") and that
// game code reads through Input::getAxis. The values persist across frames.

#include <map>
#include <string>
#include <string_view>

namespace engine {

class VirtualInput {
public:
    // Sets the axis, clamped to [-1, 1]; NaN reads as 0. Declares the axis if new.
    void setAxis(std::string_view name, float value);
    // The axis value; 0 for an axis never set.
    float axis(std::string_view name) const;
    bool hasAxis(std::string_view name) const;

private:
    std::map<std::string, float, std::less<>> axes_;
};

}  // namespace engine
