#pragma once
// Shuttles a prop back and forth between two marker objects at a steady
// speed, in game time: each leg takes journeyLength ÷ moveSpeed seconds, and
// the prop turns when it stands exactly on a marker. The first frame puts
// it on its starting marker, which counts as arriving, so it jumps to the
// other marker at once and its first leg runs back to where it began.
// Markers may move; the prop follows their current positions, but the leg's
// length is measured once, when the component starts.

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

class Lerp : public engine::Component {
public:
    static const engine::FieldTable& fieldTable();
    const engine::FieldTable& fields() const override { return fieldTable(); }

    float moveSpeed = 1.0f;  // metres per second of game time, 0 and up
    engine::Ref<engine::GameObject> pointA, pointB;  // the two end markers
    bool reverseMove = false;  // false: the current leg runs from pointA to pointB
    engine::Ref<engine::GameObject> objectToUse;  // what moves, unless moveThisObject
    bool moveThisObject = false;                  // move this component's own object instead

    // Run-time. startTime is kept at the clock's own precision, so that the
    // first frame lands exactly on the starting marker.
    double startTime = 0.0;      // game time at which the current leg began
    float journeyLength = 0.0f;  // metres between the markers when the component started
    float distCovered = 0.0f;    // metres along the current leg
    float fracJourney = 0.0f;    // the part of the leg done (above 1 once it is over)

    void start() override;
    void update() override;
};
