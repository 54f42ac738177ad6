#!/usr/bin/env bash
# Runs scripts/check-layers.sh on small source trees: each case is one file
# with one include, and whether the check must name it.
set -uo pipefail

check="$(cd "$(dirname "$0")/../.." && pwd)/scripts/check-layers.sh"
scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
failures=0

# expect FILE INCLUDE verdict: "fails" wants exit 1 and FILE:2 named, "passes" exit 0.
expect() {
    local file="$1" include="$2" verdict="$3"
    local tree="$scratch/tree"
    rm -rf "$tree"
    mkdir -p "$tree/$(dirname "$file")"
    printf '#include <vector>\n%s\n' "$include" >"$tree/$file"
    local output status
    output="$("$check" "$tree" 2>&1)"
    status=$?
    if [ "$verdict" = fails ]; then
        if [ "$status" -ne 1 ] || ! grep -qF "$file:2: " <<<"$output"; then
            echo "FAIL: '$include' in $file should be named at line 2 (exit $status): $output"
            failures=$((failures + 1))
        fi
    elif [ "$status" -ne 0 ]; then
        echo "FAIL: '$include' in $file should pass (exit $status): $output"
        failures=$((failures + 1))
    fi
}

expect game/player/Sub.cpp '#include <SDL2/SDL.h>' fails
expect game/player/Sub.h '  #  include "SDL_events.h"' fails
expect app/WindowRunner.cpp '#include <SDL.h>' fails
expect app/WindowRunner.cpp '#include "engine/platform/Window.h"' passes
expect content/levels/Level.cpp '#include <GLES3/gl3.h>' fails
expect content/levels/Level.cpp '#include <epoxy/gl.h>' fails
expect content/levels/Level.cpp '#include <EGL/egl.h>' fails
expect game/enemies/Ship.cpp '#include <btBulletDynamicsCommon.h>' fails
expect game/enemies/Ship.cpp '#include <BulletCollision/btCollisionObject.h>' fails
expect game/enemies/Ship.cpp '#include <DetourCrowd.h>' fails
expect game/enemies/Ship.cpp '#include <recastnavigation/Recast.h>' fails
expect game/core/Store.cpp '#include <sqlite3.h>' fails
expect game/services/Links.cpp '#include <curl/curl.h>' fails
expect game/menus/ReadXML.cpp '#include <pugixml.hpp>' fails
expect game/services/HitURL.cpp '#include <httplib.h>' fails
expect engine/xml/XmlDocument.h '#include <pugixml.hpp>' fails
expect engine/xml/private/XmlNative.h '#include <pugixml.hpp>' passes
expect content/levels/LevelTable.cpp '#include <nlohmann/json.hpp>' passes
expect game/player/Sub.cpp '#include <glm/glm.hpp>' passes
expect game/player/Sub.cpp '#include "engine/physics/RigidBody.h"' passes
expect game/player/Sub.cpp '#include "engine/physics/PhysicsNative.h"' fails
expect app/GameModules.cpp '#include "engine/navigation/private/NavigationNative.h"' fails
expect engine/physics/RigidBody.cpp '#include "engine/physics/private/PhysicsNative.h"' passes
expect engine/physics/RigidBody.cpp '#include <btBulletDynamicsCommon.h>' passes
expect engine/physics/private/PhysicsNative.h '#include <btBulletDynamicsCommon.h>' passes
expect engine/physics/RigidBody.h '#include <btBulletDynamicsCommon.h>' fails
expect engine/platform/Window.h '#include <SDL2/SDL.h>' fails
expect engine/render/Camera.h '#include <glm/glm.hpp>' passes
expect engine/render/Camera.cpp '#include "engine/physics/private/PhysicsNative.h"' fails
expect engine/render/Camera.cpp '#include "engine/navigation/NavigationNative.h"' fails
expect engine/runtime/Engine.cpp '#include "game/core/SceneNames.h"' fails
expect engine/runtime/Engine.cpp '#include "content/GameContent.h"' fails
expect engine/runtime/Engine.cpp '// #include "game/core/SceneNames.h" is not an include' passes

# Every offending line is named, in every file, not only the first one found.
tree="$scratch/many"
mkdir -p "$tree/game" "$tree/app"
printf '#include <SDL.h>\n#include <vector>\n#include <sqlite3.h>\n' >"$tree/game/A.cpp"
printf '#include <curl/curl.h>\n' >"$tree/app/B.cpp"
output="$("$check" "$tree" 2>&1)"
for line in game/A.cpp:1: game/A.cpp:3: app/B.cpp:1:; do
    grep -qF "$line" <<<"$output" || { echo "FAIL: $line missing from: $output"; failures=$((failures + 1)); }
done

# And the project's own tree keeps its layers.
"$check" || { echo "FAIL: the project's sources cross a layer"; failures=$((failures + 1)); }

[ "$failures" -eq 0 ] && echo "check-layers: every case as expected"
exit $((failures > 0))
