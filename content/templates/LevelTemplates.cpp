/*
 * Fills the two lookups that a level is built from: templates, which turn a name into a builder
 * for a root object, and field tables, which let a level file tune the components those builders
 * add. The templates come from one function per group, while the field tables are gathered here,
 * apart from those of the layout pieces. The two lists are kept by hand and nothing ties them
 * together, so a component added to a template can be tuned through this catalogue only once its
 * table is listed too.
 */
#include "content/templates/LevelTemplates.h"

#include "content/blocks/Block.h"
#include "content/common/ControlHooks.h"
#include "content/blocks/MineField.h"
#include "content/blocks/Lamp.h"
#include "content/blocks/SeaEnvironment.h"
#include "content/blocks/Seabed.h"
#include "content/blocks/Waterway.h"
#include "engine/core/FieldTable.h"
#include "engine/core/Layers.h"
#include "game/core/SceneNames.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/render/SmoothFollow.h"
#include "engine/ui/Button.h"
#include "engine/ui/KeyShortcut.h"
#include "game/core/GameManger.h"
#include "game/enemies/AISubmarineEnemy.h"
#include "game/enemies/Enemy.h"
#include "game/enemies/EnemyBulletScript.h"
#include "game/enemies/EnemyScript.h"
#include "game/enemies/standingEnemyScript.h"
#include "game/enemies/GateOpen.h"
#include "game/enemies/LookAtEnemy.h"
#include "game/enemies/OnDestroyNewEnemy.h"
#include "game/enemies/OnHitExplosion.h"
#include "game/enemies/TurretControleer.h"
#include "game/enemies/jetPlane.h"
#include "game/enemies/stopHereTriggerScript.h"
#include "game/effects/LightFadeEffect.h"
#include "game/effects/FadeEffectHandler.h"
#include "game/effects/FloatObjectScript.h"
#include "game/effects/Lerp.h"
#include "game/effects/GUISizeHandler.h"
#include "game/effects/LoadingRotate.h"
#include "game/effects/ScaleEffectHandler.h"
#include "game/menus/MenuManager.h"
#include "game/menus/MenuTankGunScript.h"
#include "game/menus/MenuTankScript.h"
#include "game/menus/MenutankWheelRotate.h"
#include "game/player/PropellerSpin.h"
#include "game/menus/RSubmarine.h"
#include "game/menus/RotateSubamrine.h"
#include "game/menus/TankSelectionCameraScript.h"
#include "game/hud/BinnacleScript.h"
#include "game/hud/BinnacleTrackedObjectScript.h"
#include "game/hud/CameraMove.h"
#include "game/hud/CameraScript.h"
#include "game/hud/CrossHair.h"
#include "game/hud/MiniMapHandler.h"
#include "game/hud/Orbit.h"
#include "game/menus/SelectionTrainScript.h"
#include "game/menus/TrainSelectionHandler.h"
#include "game/menus/TrainSelectionCamera.h"
#include "game/hud/Radar.h"
#include "game/screens/LC_Script.h"
#include "game/screens/StarGrade.h"
#include "game/screens/LF_Script.h"
#include "game/screens/HelpManager.h"
#include "game/screens/PageCover.h"
#include "game/screens/SliderView.h"
#include "game/screens/TutorialScript.h"
#include "game/player/Attack.h"
#include "game/player/InputAxisScrollbar.h"
#include "game/player/Launcher.h"
#include "game/player/NewProjectile.h"
#include "game/player/ProjectileMissile.h"
#include "game/player/SmallGunModeSwitch.h"
#include "game/enemies/EnemyBarModeSwitch.h"
#include "game/player/SmallGunTrigger.h"
#include "game/player/smallGunBullet.h"
#include "game/player/MainGunMovementScript.h"
#include "game/player/VexTankBullet.h"
#include "game/player/VexTankGunController.h"
#include "game/player/SubmarineHit.h"
#include "game/player/SubmarineMovement.h"
#include "game/services/FBAds.h"
#include "game/services/ReadXML.h"
#include "game/services/Sharing.h"
#include "game/services/SoundManager.h"
#include "game/menus/ButtonFunction.h"
#include "game/menus/LevelSelection.h"

namespace content {

// The layer names are global state, not part of the registry. Builders look layers up by name when
// they run on a root object, so the definitions must be in place by then.
void registerLevelTemplates(engine::TemplateRegistry& templates) {
    // The game's layers, named before any template puts an object on one.
    engine::Layers::define(8, SceneNames::Layer::Bullet);
    engine::Layers::define(9, SceneNames::Layer::TankCollider);
    // The main camera clears this layer and Invisible from its culling mask, and the binocular
    // camera copies the mask afterwards, so neither draws them.
    engine::Layers::define(10, SceneNames::Layer::RadarLayer);
    engine::Layers::define(11, SceneNames::Layer::Invisible);
    // clearOfRounds looks up this name and Bullet and skips a name that gives a negative index. A
    // missing definition would therefore raise no error there; props would just not be told to
    // ignore those rounds.
    engine::Layers::define(12, SceneNames::Layer::EnemyRound);
    // The Scenery builder passes the index found for this name straight to setLayer, with no check
    // for a negative one.
    engine::Layers::define(13, SceneNames::Layer::Terrain);
    // Block kinds differ only in the values their builder sets: Wall starts as a box of 6 by 34 by
    // 60 with relief 0.7, Rock with relief 0.
    registerSeaTemplates(templates);
    registerSubmarineTemplates(templates);
    registerHudTemplates(templates);
    // The binocular camera's place is worked out from the follow scale: 3.2 × 3.5 + 7 = 18.2 m
    // ahead, which under the camera's tilt of about 16 degrees becomes a local offset of 5 up and
    // 17.5 forward.
    registerRigTemplates(templates);
    registerCombatTemplates(templates);
    registerShipTemplates(templates);
    // A floating prop's DownForce is computed once, from its mass, ride and water band. A barrel
    // of 0.2 riding 0.1 m high in a 2 m band gets 9.81 × (1 − 0.2 − 0.05), about 7.36; changing
    // its mass or band later shifts the height it rests at.
    registerPropTemplates(templates);
    registerActorTemplates(templates);
    registerLayoutTemplates(templates);
    registerTutorialTemplates(templates);
}

void registerLevelFields(engine::FieldCatalog& catalog) {
    // The braced list needs every entry to have the same pointer type, and taking the address
    // means fieldTable() must return a reference, not a temporary. GameManger, which
    // LevelController adds, is listed here; GameManager, which ProgressStore adds, is another
    // class.
    for (const engine::FieldTable* table : {
             &Block::fieldTable(),
             &MineField::fieldTable(),
             &SeaEnvironment::fieldTable(),
             &Lamp::fieldTable(),
             &Seabed::fieldTable(),
             &Waterway::fieldTable(),
             &engine::SmoothFollow::fieldTable(),
             &Orbit::fieldTable(),
             &CameraMove::fieldTable(),
             &CameraScript::fieldTable(),
             &CrossHair::fieldTable(),
             &BinnacleScript::fieldTable(),
             &BinnacleTrackedObjectScript::fieldTable(),
             &Radar::fieldTable(),
             &MiniMapHandler::fieldTable(),
             &LC_Script::fieldTable(),
             &StarGrade::fieldTable(),
             &ScaleEffectHandler::fieldTable(),
             &FadeEffectHandler::fieldTable(),
             &GUISizeHandler::fieldTable(),
             &LoadingRotate::fieldTable(),
             &PropellerSpin::fieldTable(),
             &MenuManager::fieldTable(),
             &MenuTankScript::fieldTable(),
             &MenutankWheelRotate::fieldTable(),
             &MenuTankGunScript::fieldTable(),
             &TankSelectionCameraScript::fieldTable(),
             &RotateSubamrine::fieldTable(),
             &RSubmarine::fieldTable(),
             &LF_Script::fieldTable(),
             &engine::NavMeshAgent::fieldTable(),
             &engine::Button::fieldTable(),
             &engine::KeyShortcut::fieldTable(),
             &GameManger::fieldTable(),
             &SubmarineMovement::fieldTable(),
             &SubmarineHit::fieldTable(),
             &smallGunBullet::fieldTable(),
             &Launcher::fieldTable(),
             &Attack::fieldTable(),
             &ProjectileMissile::fieldTable(),
             &NewProjectile::fieldTable(),
             &SmallGunTrigger::fieldTable(),
             &SmallGunModeSwitch::fieldTable(),
             &EnemyBarModeSwitch::fieldTable(),
             &VexTankGunController::fieldTable(),
             &VexTankBullet::fieldTable(),
             &MainGunMovementScript::fieldTable(),
             &InputAxisScrollbar::fieldTable(),
             &SoundManager::fieldTable(),
             &FBAds::fieldTable(),
             &TrainSelectionHandler::fieldTable(),
             &Sharing::fieldTable(),
             &ReadXML::fieldTable(),
             &SelectionTrainScript::fieldTable(),
             &TrainSelectionCamera::fieldTable(),
             &AISubmarineEnemy::fieldTable(),
             &Enemy::fieldTable(),
             &EnemyScript::fieldTable(),
             &standingEnemyScript::fieldTable(),
             &EnemyBulletScript::fieldTable(),
             &GateOpen::fieldTable(),
             &LookAtEnemy::fieldTable(),
             &OnDestroyNewEnemy::fieldTable(),
             &OnHitExplosion::fieldTable(),
             &TurretControleer::fieldTable(),
             &jetPlane::fieldTable(),
             &stopHereTriggerScript::fieldTable(),
             &LightFadeEffect::fieldTable(),
             &LevelSelection::fieldTable(),
             &ButtonFunction::fieldTable(),
             &FloatObjectScript::fieldTable(),
             &Lerp::fieldTable(),
             &TutorialScript::fieldTable(),
             &HelpManager::fieldTable(),
             &SliderView::fieldTable(),
             &PageCover::fieldTable(),
             &ControlHooks::fieldTable(),
         })
        catalog.add(*table);
    // Adds the tables of the five fixed pieces and Gate. GateOpen, the other component of the Gate
    // template, is in the list above, so it must not be dropped from there as a duplicate.
    registerLayoutFields(catalog);
}

}  // namespace content
