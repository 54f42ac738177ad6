// The layout pieces of harbours, canyons and narrow channels, and the gates
// that open for the player. Fixed pieces go under "Scenery" in a level file,
// so they merge; a gate moves, so it stands on its own.

#include "content/blocks/Breakwater.h"
#include "content/blocks/CanyonWall.h"
#include "content/blocks/Channel.h"
#include "content/blocks/Gate.h"
#include "content/blocks/Hulk.h"
#include "content/blocks/Pier.h"
#include "content/templates/LevelTemplates.h"
#include "engine/core/FieldTable.h"
#include "engine/core/TemplateRegistry.h"
#include "game/core/SceneNames.h"
#include "game/enemies/GateOpen.h"

namespace content {

namespace {

template <class Piece>
engine::TemplateRegistry::Builder piece() {
    return [](engine::GameObject& root) {
        root.setTag(SceneNames::Tag::Obstacle);
        root.addComponent<Piece>();
    };
}

}  // namespace

void registerLayoutTemplates(engine::TemplateRegistry& templates) {
    templates.add("CanyonWall", piece<CanyonWall>());
    templates.add("Channel", piece<Channel>());
    templates.add("Pier", piece<Pier>());
    templates.add("Breakwater", piece<Breakwater>());
    templates.add("Hulk", piece<Hulk>());
    templates.add("Gate", [](engine::GameObject& root) {
        // The opener first, so the gate hands it its leaves when it wakes.
        root.addComponent<GateOpen>();
        root.addComponent<Gate>();
    });
}

void registerLayoutFields(engine::FieldCatalog& catalog) {
    for (const engine::FieldTable* table : {&CanyonWall::fieldTable(), &Channel::fieldTable(), &Pier::fieldTable(),
                                            &Breakwater::fieldTable(), &Hulk::fieldTable(), &Gate::fieldTable()})
        catalog.add(*table);
}

}  // namespace content
