/*
 * Links its object to BinnacleScript's static marker list; the game object passed at start is the
 * key that finds the marker again at destruction, so both calls must name the same one.
 */
#include "game/hud/BinnacleTrackedObjectScript.h"

#include "game/hud/BinnacleScript.h"

void BinnacleTrackedObjectScript::start() {
    BinnacleScript::RegisterRadarObject(&gameObject(), radarMarkerImage.get());
}

void BinnacleTrackedObjectScript::onDestroy() { BinnacleScript::RemoveRadarObject(&gameObject()); }

const engine::FieldTable& BinnacleTrackedObjectScript::fieldTable() {
    static const engine::FieldTable table =
        engine::FieldTable::of<BinnacleTrackedObjectScript>("BinnacleTrackedObjectScript")
            .field("radarMarkerImage", &BinnacleTrackedObjectScript::radarMarkerImage);
    return table;
}
