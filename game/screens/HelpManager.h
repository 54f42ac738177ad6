#pragma once
// The tutorial's help panel: shows the throttle prompt and the dummy throttle
// picture when the level starts (either may be absent), and can warn of an
// enemy missile. A scene may bind EnemyLaunchedMissile and
// ScrollBarValueChange; no code calls them.

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/render/Animator.h"
#include "engine/ui/Text.h"

class HelpManager : public engine::Component {
public:
    static constexpr const char* kMissileWarning = "ENEMY HAVE LAUNCHED THE MISSILE. DODGE FROM MISSILE ";

    engine::Ref<engine::GameObject> slidertextDummy;  // the throttle prompt's text
    engine::Ref<engine::GameObject> DummySlider;      // a highlighted picture of the throttle slider
    engine::Ref<engine::Text> _helpTxt;
    engine::Ref<engine::Animator> _helpAnimator;

    void awake() override;
    const engine::MethodTable& methods() const override;
    static const engine::FieldTable& fieldTable();
    const engine::FieldTable& fields() const override { return fieldTable(); }

    void EnemyLaunchedMissile();
    void ScrollBarValueChange();
};
