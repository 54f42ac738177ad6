#pragma once
// The HUD's coin counter: the coin balance the player brought into the level
// (read from the stored progress when the level starts) plus the kill coins
// the level has earned so far, written into its label whenever the sum changes.

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/Text.h"

class CoinCounter : public engine::Component {
public:
    engine::Ref<engine::Text> label;

    void start() override;
    void update() override;

    int shown() const { return shown_; }

private:
    int balanceAtStart_ = 0;
    int shown_ = -1;
};
