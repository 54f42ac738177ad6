#pragma once
// The pause page's switch for the machine gun's button: each click of the
// Button on its own object flips the stored "SmallGunTapToggle" between held
// (absent or 0) and tap (1), and its label shows the choice, "Machine gun:
// hold" or "Machine gun: tap". It listens to that Button by itself, so the
// click must not also be bound in the level file.

#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/Text.h"

class SmallGunModeSwitch : public engine::Component {
public:
    static constexpr std::string_view kHoldLabel = "Machine gun: hold";
    static constexpr std::string_view kTapLabel = "Machine gun: tap";

    engine::Ref<engine::Text> label;  // shows the chosen mode

    void awake() override;
    void onEnable() override;
    void onDestroy() override;
    static const engine::FieldTable& fieldTable();
    const engine::FieldTable& fields() const override { return fieldTable(); }

    void SmallGunModeBtnClick();

private:
    void show();

    int clickListener_ = 0;
};
