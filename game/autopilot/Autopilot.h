#pragma once
// A machine player for a level: it reads the level as a player sees it (the
// submarine, the goal ring, the "Route1".."RouteN" markers when the level has
// them, the ships and towers in range, the HUD's reload rings) and plays
// through the player's own controls: the joystick's and the throttle's axes
// in the virtual input layer, and key presses on the HUD's buttons, which
// AutopilotInput feeds in with the frame's input. It sails the route at each
// marker's depth, plans round walls, pillars, reefs, spiked rocks and mine
// fields with physics queries, surfaces to fight what stands near its way,
// and ends the run when the level is won or lost (or `gameTimeCap` passes).

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/input/Key.h"

class GameManger;
class RoutePlanner;

namespace engine {
class Input;
class World;
}

class Autopilot : public engine::Component {
public:
    enum class Outcome { Playing, Won, Lost };

    // Seconds of the game's clock after boarding (unscaled, so neither a pause
    // nor a slowed tutorial stretches it) after which a level still in play
    // counts as lost; 0: the level's countdown plus kCapMargin.
    double gameTimeCap = 0.0;
    static constexpr double kCapMargin = 60.0;
    // A scene with no level controller, submarine and goal ring after this
    // many seconds is not a level: the run ends as lost.
    static constexpr double kNoLevelAfter = 10.0;
    // Quit the program once the level is decided (the headless run); the
    // window keeps the result page up for whoever watches.
    bool quitWhenDone = true;
    // Seeds the autopilot's own choices (which way to back off when stuck).
    std::uint32_t seed = 1;

    // Puts an autopilot on a new object "Autopilot" in the world's current scene.
    static Autopilot& board(engine::World& world, std::uint32_t seed, bool quitWhenDone);

    void start() override;
    void update() override;
    ~Autopilot() override;

    // Feeds this frame's key presses and releases into the input; called by
    // AutopilotInput in the engine's input phase, after the devices.
    void feed(engine::Input& input);

    Outcome outcome() const { return outcome_; }
    // 0 won, 1 lost or still undecided.
    int exitCode() const { return outcome_ == Outcome::Won ? 0 : 1; }
    const std::string& summary() const { return summary_; }
    int kills() const { return kills_; }

private:
    struct Waypoint {
        glm::vec3 position;
        std::string name;
    };
    struct Target {
        engine::Ref<engine::GameObject> object;
        float distance = 0.0f;
        float bearing = 0.0f;  // radians off the bow, positive to starboard (+x at heading 0)
    };

    bool findLevel();
    void collectWaypoints();
    void planLeg();
    bool hullFits(glm::vec3 centre) const;
    // Whether the boat must keep off this collider: scenery and hazards, not
    // ships, loose bodies, gates that open, the goal or the boat itself.
    bool blocks(engine::Collider& collider) const;
    // Metres the hull can sail straight ahead before it touches something
    // that blocks, looking at most `reach` ahead.
    float clearAhead(float reach) const;
    void decide();
    void steerTowards(glm::vec2 point, float throttleAhead);
    // Steers for the next corner of the planned way, passing corners as they come.
    void followPath(float throttle);
    void fight(const Target& target);
    Target pickTarget() const;
    // Leaves the enemy being fought, for `seconds` (forever when infinite), and
    // says why in the log.
    void dropTarget(const std::string& why, double seconds);
    bool droppedNow(const engine::GameObject& enemy) const;
    // Passes the waypoint in reach, if any, and plans the next leg.
    void advanceWaypoint();
    // Nothing that stands still lies between the surfaced boat and the enemy.
    bool inSight(const engine::GameObject& enemy) const;
    float estimatedSecondsToGoal() const;
    // Presses and releases a key over two frames; false while it is still down from the last tap.
    bool tap(engine::Key key);
    void hold(engine::Key key, bool down);
    void finish(Outcome outcome, const std::string& why);
    float headingError(glm::vec2 towards) const;

    engine::Ref<GameManger> level_;
    engine::Ref<engine::GameObject> sub_;
    engine::Ref<engine::GameObject> goal_;
    std::vector<Waypoint> waypoints_;
    size_t waypoint_ = 0;
    std::vector<glm::vec2> path_;
    // Gates that open as the boat comes near: planned through, not round.
    std::vector<engine::Ref<engine::GameObject>> gates_;
    size_t corner_ = 0;
    float hullRadius_ = 2.5f;
    float cruiseSpeed_ = 6.0f;  // metres per second, learned as it sails

    // Input of this frame: axis values and key edges for feed().
    float horizontal_ = 0.0f, vertical_ = 0.0f, slider_ = 0.0f;
    std::vector<std::pair<engine::Key, bool>> pendingKeys_;
    struct Held {
        engine::Key key;
        int frames;  // frames left before release; negative: held until released by hand
    };
    std::vector<Held> held_;

    // Fighting.
    engine::Ref<engine::GameObject> engaged_;
    double engagedSince_ = 0.0;
    struct Dropped {
        engine::Ref<engine::GameObject> object;
        double until;  // game time it may be fought again; infinite: never
    };
    std::vector<Dropped> dropped_;
    double hiddenSince_ = -1.0;  // the enemy being fought went out of sight then; negative: in sight
    float damageSeen_ = 0.0f;    // the enemy's damage taken, in its bar's pixels, when it last rose
    double damageRoseAt_ = 0.0;
    double lastMissile_ = -100.0;
    double lastGun_ = -100.0;
    double lastAirStrike_ = -100.0;
    int kills_ = 0;
    int enemiesAtStart_ = 0;

    // Getting unstuck.
    glm::vec2 progressMark_{0.0f};
    double progressCheck_ = 0.0;
    double backOffUntil_ = -1.0;
    float backOffTurn_ = 1.0f;
    std::uint32_t random_ = 1;

    bool levelFound_ = false;  // the controller, the boat and the goal were all there once
    int hullSeen_ = -1;  // the hull's last percentage, to log where it wore
    Outcome outcome_ = Outcome::Playing;
    bool lastAxesFed_ = false;  // once decided, the axes are centred once and left to the player
    std::string summary_;
    double startTime_ = 0.0;
};
