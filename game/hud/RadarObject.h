#pragma once
// One marker of the radar overlay: the marker's own picture on the radar
// widget and the tracked object it stands for. Either may be gone (the
// owner's scene ended); the radar skips such a marker.

#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"

struct RadarObject {
    engine::Ref<engine::GameObject> icon;   // the copied marker picture, under the radar's "__RadarLayer"
    engine::Ref<engine::GameObject> owner;  // the tracked object
};
