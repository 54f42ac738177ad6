#pragma once
// A button that flips one stored on/off choice of the player's: each click of
// the Button on its own object stores 1 where the key reads anything else and
// 0 where it reads 1, and its label shows the choice. The key reads as off
// while absent. It listens to that Button by itself, so the click must not
// also be bound in the level file. Each choice is a class of its own that
// names its key and its two labels.

#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/Text.h"

class StoredSwitch : public engine::Component {
public:
    engine::Ref<engine::Text> label;  // shows the choice

    void awake() override;
    void onEnable() override;
    void onDestroy() override;
    static const engine::FieldTable& fieldTable();

    // Whether the choice stored under `key` is on (stored as 1).
    static bool isOn(std::string_view key);
    // Stores the other choice and shows it.
    void flip();

protected:
    StoredSwitch(std::string_view key, std::string_view offLabel, std::string_view onLabel)
        : key_(key), offLabel_(offLabel), onLabel_(onLabel) {}

private:
    void show();

    std::string_view key_, offLabel_, onLabel_;
    int clickListener_ = 0;
};
