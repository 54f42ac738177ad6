#pragma once
// Keeps the throttle's UP and DIVE captions readable when its grip slides
// over them: a caption the grip covers by half its height or more takes the
// colour for the grip (dark on gold); otherwise the colour for the track.
// The captions are drawn after the grip, so they stay on top of it.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/render/Color.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

class ThrottleCaptions : public engine::Component {
public:
    engine::Ref<engine::RectTransform> grip;
    std::vector<engine::Ref<engine::Text>> captions;
    engine::Color onTrack = engine::Color::white();
    engine::Color onGrip = engine::Color::black();

    void lateUpdate() override;
};
