#pragma once
// Every tag, object name, layer name and scene name that components look up
// and the content must carry, declared once. Components and the scenes that
// build the objects both use these, so a spelling cannot drift on one side.
// The spellings are the game's own (including "New tag" and "Hitit").

#include <string>

namespace SceneNames {

// Tags, compared with GameObject::compareTag or found with World::findWithTag.
namespace Tag {
inline constexpr char Player[] = "Player";                    // the active submarine and its gun's colliders: triggers, gates, enemy fire
inline constexpr char Enemy[] = "Enemy";                      // ships: the level controller counts them, the player's shells and the aiming probe hit them
inline constexpr char StandingEnemy[] = "StandingEnemy";      // emplacements: collected after the ships by the level controller
inline constexpr char BinocularCamera[] = "BinocularCamera";  // the zoom camera the level controller switches on and off
inline constexpr char Head1[] = "Head1";                      // looked up by the level controller when the level starts
inline constexpr char Head2[] = "Head2";                      // looked up by the level controller when the level starts
inline constexpr char HazardTrigger[] = "New tag";            // the mine-field trigger the submarine's movement reacts to
inline constexpr char Hitit[] = "Hitit";                      // whatever sets objects with OnHitExplosion aflame
inline constexpr char Obstacle[] = "Obstacle";                // rocks and pillars an enemy projectile logs on hitting
}  // namespace Tag

// Object names, found with World::find or Transform::find.
namespace Object {
inline constexpr char EnemyGroup[] = "EnemyGroup";      // the parent of a level's enemies, shown and hidden by the level controller
inline constexpr char CrossHair[] = "crossHair";        // the crosshair the aiming probe shows over an enemy
inline constexpr char Destination[] = "Destination";    // where a jet plane flies when it is an arrow
inline constexpr char FireRing[] = "FireRing";          // the main gun's reload ring on the HUD
inline constexpr char AirForceRing[] = "AirForceRing";  // the air strike's reload ring on the HUD
inline constexpr char SoundManager[] = "SoundManager";  // the scene's sound manager, found by the menus
inline constexpr char RadarLayer[] = "__RadarLayer";    // the radar widget's child under which it places its markers
inline constexpr char Capsule[] = "Capsule";            // the object whose passing sets an enemy submarine aflame or brings in another enemy
inline constexpr char TankCollider[] = "tankCollider";  // the submarine's collider that a stop-here trigger reacts to
inline constexpr char Something[] = "Something";        // a body a launcher missile knocks away, with its effect, on striking it
}  // namespace Object

// Layer names, resolved with engine::Layers::nameToLayer.
namespace Layer {
inline constexpr char Bullet[] = "Bullet";              // the player's projectiles, which physics keeps apart from TankCollider
inline constexpr char TankCollider[] = "TankCollider";  // enemy hulls that projectiles damage without exploding on
inline constexpr char RadarLayer[] = "RadarLayer";      // radar blips and markers the radar camera draws
inline constexpr char Invisible[] = "Invisible";        // radar markers no camera draws
inline constexpr char EnemyRound[] = "EnemyRound";      // enemy shells and missiles, which pass the player's rounds and each other
inline constexpr char Terrain[] = "Terrain";            // the merged static scenery, which the chart camera draws too
}  // namespace Layer

// Scene names, passed to Engine::loadScene and kept in GameEnums::sSceneToBeLoaded.
namespace Scene {
inline constexpr char Menu[] = "Menu";                      // the main menu: the first scene and where the pages go back to
inline constexpr char TrainSelection[] = "TrainSelection";  // the garage, opened after a level ends
inline constexpr char LevelSelection[] = "LevelSelection";  // opened from the garage's play button
inline constexpr char Loading[] = "Loading";                // the program's first scene; opens GameEnums::sSceneToBeLoaded
inline constexpr char LevelPrefix[] = "Level";              // level n's scene is this followed by n in plain decimal

// The scene of level n (1 and up), e.g. "Level12"; opened by the level
// controller and the level selection, registered by the content.
inline std::string level(int n) { return LevelPrefix + std::to_string(n); }
// The number of a level's scene name, or 0 for any other name.
inline int levelNumber(const std::string& name) {
    const std::string prefix = LevelPrefix;
    if (name.size() <= prefix.size() || name.size() > prefix.size() + 6 || name.compare(0, prefix.size(), prefix) != 0 ||
        name[prefix.size()] == '0')
        return 0;
    int n = 0;
    for (size_t i = prefix.size(); i < name.size(); ++i) {
        if (name[i] < '0' || name[i] > '9') return 0;
        n = n * 10 + (name[i] - '0');
    }
    return n;
}
}  // namespace Scene

}  // namespace SceneNames
