#pragma once
// A level as its file gives it: the countdown, the spawn pose, and the list of
// template placements with their poses and field overrides, after the rig
// that every level shares (levels/base.json). Reading checks everything that
// can be known without building: the file's shape, template names, classes
// and fields against their declared tables, value kinds and ranges,
// duplicate names and names that no placement carries. Building checks the
// rest (the component on the object, child paths, methods of buttons).
// Every error names the file, the entry and the field.
//
// A level file:
//   { "title": "The Strait", "brief": "Find the way through the channel.",
//     "countdown": 150,
//     "spawn": { "position": [0, 22, -60], "heading": 0 },
//     "objects": [
//       { "template": "Wall", "name": "WallLeft", "position": [-31, 14, 25],
//         "fields": { "Block": { "size": [6, 34, 260] } } },
//       { "template": "HUD", "name": "HUD",
//         "parts": { "PauseButton": { "fields": { "Button": {
//             "onClick": { "target": "GameManger", "method": "showPausePage" } } } } } } ] }
//
// An object's pose is in world space, or relative to the spawn pose with
// "at": "spawn"; "parent" puts it under another placed object, keeping that
// world pose (ships go under the "EnemyGroup" that the level wakes). A reference names a placed object, or a child below it as
// "HUD/TimerText". "$countdown" in a number field stands for the level's
// countdown.

#include <cstddef>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <variant>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/FieldTable.h"

namespace engine {
class TemplateRegistry;
class World;
}  // namespace engine

namespace content {

class LevelFileError : public std::runtime_error {
public:
    LevelFileError(const std::string& file, const std::string& entry, const std::string& field,
                   const std::string& problem);
    const std::string& file() const { return file_; }
    const std::string& entry() const { return entry_; }
    const std::string& field() const { return field_; }

private:
    std::string file_, entry_, field_;
};

// A value waiting for its names to be resolved to objects.
struct ObjectName {
    std::string path;  // "" for none
};
struct CallName {
    std::string target;
    std::string method;
};
using PlannedValue = std::variant<engine::FieldValue, ObjectName, std::vector<ObjectName>, CallName>;

struct PlannedField {
    std::string component;  // class name, as in its field table
    const engine::FieldInfo* info = nullptr;
    PlannedValue value;
    std::string where;  // "fields.Block.size"
};

// Settings of the placed object itself (path "") or of a child below it.
struct PartSettings {
    std::string path;
    std::optional<bool> active;
    std::vector<PlannedField> fields;
};

struct Placement {
    std::string file;
    std::string entry;  // "objects[3] 'WallLeft'"
    std::string templateName;
    std::string name;
    bool atSpawn = false;
    glm::vec3 position{0.0f};
    glm::vec3 rotation{0.0f};  // Euler angles, degrees
    glm::vec3 scale{1.0f};
    std::optional<std::string> tag;
    std::optional<bool> active;
    std::string parent;  // a placed object (or a path below one) the object goes under; "" for none
    std::vector<PartSettings> parts;  // the root's own settings first
};

struct LevelPlan {
    int number = 0;
    std::string file;
    std::string title;
    std::string brief;
    int countdown = 150;  // seconds
    // Missiles the boat carries into the level, 0 to 99; kUnlimitedMissiles
    // (no "missiles" in the file): the launcher has no limit.
    int missiles = -1;
    static constexpr int kUnlimitedMissiles = -1;
    static constexpr int kMostMissiles = 99;
    glm::vec3 spawnPosition{0.0f};
    float spawnHeading = 0.0f;  // degrees about the vertical, 0 = bow to +z
    std::vector<Placement> placements;  // the shared rig's, then the level's own
};

// The named looks of sea and sky (levels/looks.json) that a level's "look"
// picks from: each a set of SeaEnvironment fields and, if it likes, a few
// lamps placed round the spawn.
//   { "looks": { "dusk": { "fogColor": [0.2, 0.12, 0.2], "sunElevation": 8,
//                          "lamps": [ { "position": [6, -3, 30], "color": [1, 0.6, 0.3] } ] } } }
// A level names one, and may change some of its fields:
//   "look": "dusk"    or    "look": { "name": "dusk", "fogDensity": 0.02 }
struct LookFile {
    std::string name;  // for messages
    std::string text;
};

// What reading a file checks names against.
struct LevelVocabulary {
    const engine::TemplateRegistry* templates = nullptr;
    const engine::FieldCatalog* fields = nullptr;
    const LookFile* looks = nullptr;  // none: a level may not name a look
};

class LevelFile {
public:
    static constexpr size_t kMaxFileBytes = 4u << 20;
    static constexpr int kMaxDepth = 32;
    // What one level may hold, so that a file cannot make the game build for
    // minutes and run out of memory; each is several times what the largest
    // shipped level holds (61 entries of its own, 5 ships, 32 objects that
    // the navigation is baked from).
    // The entries of one file's "objects" (the rig's and the level's each).
    static constexpr size_t kMaxObjects = 300;
    // Ships the navigation crowd steers (objects with a NavMeshAgent), each
    // a hull, a gun and an agent to steer every frame.
    static constexpr int kMaxShips = 48;
    // The navigation bake: what the ships' mesh is baked from (the water, and
    // the walls, rocks, piers, hulks, breakwaters and canyon sides cut out of
    // it), and the water's area in square metres (the shipped levels lay out
    // up to 43,924). The bake's grid is at most 1024 cells across, but its
    // cost grows with the water it covers and every outline cut into it:
    // 300 canyon sides of the largest size on 4 km of water took 67 s, 61
    // canyon sides 400 m long on the most water allowed load in 0.6 s.
    static constexpr int kMaxBakeSources = 64;
    static constexpr double kMaxWaterArea = 250000.0;
    // The most lamps a look puts down: the renderer shades with this many point lights.
    static constexpr int kMaxLookLamps = 4;

    // Reads levels/base.json and levels/Level<number>.json from the first of
    // `folders` that has each (a designer's folder before the shipped one), and
    // levels/looks.json likewise unless `vocabulary` brings the looks.
    static LevelPlan load(const std::vector<std::filesystem::path>& folders, int number,
                          const LevelVocabulary& vocabulary);
    // The same from texts, for tests; `baseText` may be empty.
    static LevelPlan parse(const std::string& baseText, const std::string& baseName, const std::string& levelText,
                           const std::string& levelName, int number, const LevelVocabulary& vocabulary);
    // The level numbers with a file in any of `folders`, in order. A folder
    // that cannot be listed (inside an application package) is probed.
    static std::vector<int> levelNumbers(const std::vector<std::filesystem::path>& folders);
    // Level1, Level2... in `folder` asked for by name up to the first missing one.
    static std::vector<int> probeLevelNumbers(const std::filesystem::path& folder);
    static constexpr int kMaxProbedLevel = 999;
    static std::filesystem::path levelPath(int number);  // relative to a content folder
    static std::filesystem::path looksPath();            // levels/looks.json
    // Reads the looks from the first of `folders` that has them.
    static LookFile readLooks(const std::vector<std::filesystem::path>& folders);

    // Places every object of the plan in the world, sets the fields, and
    // checks what only the built objects can tell. Throws LevelFileError.
    static void build(const LevelPlan& plan, engine::World& world, const engine::TemplateRegistry& templates);
    // A level the game opens must be winnable: a goal ring (targetScript)
    // somewhere in the built scene. Throws LevelFileError naming the level file.
    static void checkHasGoal(const LevelPlan& plan, engine::World& world);
};

}  // namespace content
