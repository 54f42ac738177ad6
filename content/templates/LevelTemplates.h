#pragma once
// The building blocks that level files place by name: the sea, the seabed,
// walls, pillars, reefs and rocks, the mine field, the goal ring, the six
// submarines, the camera, the level controller, the HUD and its pages, and
// the level's sound objects, and the props that float or shuttle; with the field tables of every class a level
// file may tune.

class InputAxisScrollbar;

namespace engine {
class FieldCatalog;
class GameObject;
class TemplateRegistry;
}  // namespace engine

namespace content {

void registerLevelTemplates(engine::TemplateRegistry& templates);
// The classes a level file may name under "fields".
void registerLevelFields(engine::FieldCatalog& catalog);

// One file a group of templates.
void registerSeaTemplates(engine::TemplateRegistry& templates);
void registerSubmarineTemplates(engine::TemplateRegistry& templates);
void registerHudTemplates(engine::TemplateRegistry& templates);
void registerRigTemplates(engine::TemplateRegistry& templates);
void registerCombatTemplates(engine::TemplateRegistry& templates);
void registerShipTemplates(engine::TemplateRegistry& templates);
void registerPropTemplates(engine::TemplateRegistry& templates);
void registerActorTemplates(engine::TemplateRegistry& templates);
// Harbours, canyons, narrow channels and gates, and their field tables.
void registerLayoutTemplates(engine::TemplateRegistry& templates);
void registerLayoutFields(engine::FieldCatalog& catalog);
void registerTutorialTemplates(engine::TemplateRegistry& templates);

// The tutorial's prompts and marks on the HUD's canvas, switched off; the
// throttle's tutorial prompts are among them.
void tutorialLayer(engine::GameObject& canvas, InputAxisScrollbar& throttle);

// Puts a round of the enemy side on its own layer, which passes through the
// player's rounds and through its own kind.
void onEnemyRoundLayer(engine::GameObject& root);
// Puts an object on the layer that queries skip and that neither side's
// rounds meet: props in the water, and the boat's trigger sensors.
void clearOfRounds(engine::GameObject& root);

}  // namespace content
