#pragma once
// Put on any object the radar overlay shows: it registers its object with the
// overlay when it starts and takes it off when the object is destroyed.

#include "engine/core/Component.h"
#include "engine/core/FieldTable.h"
#include "engine/core/Handle.h"
#include "engine/ui/Image.h"

class BinnacleTrackedObjectScript : public engine::Component {
public:
    // The marker picture for this object; absent: the radar's default marker.
    engine::Ref<engine::Image> radarMarkerImage;

    void start() override;
    void onDestroy() override;
    static const engine::FieldTable& fieldTable();
    const engine::FieldTable& fields() const override { return fieldTable(); }
};
