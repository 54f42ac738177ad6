#pragma once
// The pause page's switch for the machine gun's button: it flips the stored
// "SmallGunTapToggle" between held (absent or 0) and tap (1), and its label
// shows the choice, "Machine gun: hold" or "Machine gun: tap".

#include <string_view>

#include "game/core/StoredKeys.h"
#include "game/core/StoredSwitch.h"

class SmallGunModeSwitch : public StoredSwitch {
public:
    static constexpr std::string_view kHoldLabel = "Machine gun: hold";
    static constexpr std::string_view kTapLabel = "Machine gun: tap";

    SmallGunModeSwitch() : StoredSwitch(StoredKeys::SmallGunTapToggle, kHoldLabel, kTapLabel) {}

    static const engine::FieldTable& fieldTable();
    const engine::FieldTable& fields() const override { return fieldTable(); }

    void SmallGunModeBtnClick() { flip(); }
};
