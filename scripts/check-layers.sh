#!/usr/bin/env bash
# Fails, naming the file and line, when an #include crosses a layer:
#  - game/, content/ or app/ includes a library header (SDL, OpenGL/EGL/epoxy,
#    Bullet, Recast/Detour, SQLite, curl, pugixml, cpp-httplib) or a module's
#    private header; the app reaches SDL only through engine/platform;
#  - an engine module includes another module's private header, or a public
#    header of a module (one outside its private/ folder, not *Native.h)
#    includes a library header, which would hand the library on to the game;
#  - engine/ includes a game/, content/ or app/ header.
# A module's private headers are its *Native.h files and whatever sits in its
# private/ folder. Usage: scripts/check-layers.sh [source root]
set -euo pipefail

root="${1:-$(dirname "$0")/..}"
cd "$root"

# Library headers by the paths they are included with.
library='SDL[A-Za-z0-9_]*\.h|SDL2/|GL/|GLES[0-9]*/|EGL/|KHR/|epoxy/|bt[A-Z][A-Za-z0-9_]*\.h|Bullet[A-Za-z]*/|LinearMath/|bullet/|Recast[A-Za-z0-9_]*\.h|Detour[A-Za-z0-9_]*\.h|DetourCrowd/|recastnavigation/|sqlite3(ext)?\.h|curl/|pugixml\.hpp|httplib\.h'

sources() {
    [ -d "$1" ] || return 0
    find "$1" -type f \( -name '*.h' -o -name '*.hpp' -o -name '*.cpp' -o -name '*.cc' -o -name '*.inl' \) | sort
}

# Prints "file:line: why: the include" for every include of the file that
# breaks the rules of its layer. The module of an engine file is its folder
# right under engine/.
check() {
    local file="$1"
    awk -v file="$file" -v library="^(${library})" '
        BEGIN {
            split(file, part, "/")
            layer = part[1]
            module = (layer == "engine") ? part[2] : ""
        }
        /^[ \t]*#[ \t]*include[ \t]*[<"]/ {
            target = $0
            sub(/^[ \t]*#[ \t]*include[ \t]*[<"]/, "", target)
            sub(/[>"].*$/, "", target)
            why = ""
            private = (target ~ /(^|\/)private\// || target ~ /Native\.h$/)
            if (layer == "engine") {
                publicHeader = (file ~ /\.(h|hpp|inl)$/ && file !~ /\/private\// && file !~ /Native\.h$/)
                if (target ~ /^(game|content|app)\//) {
                    why = "the engine includes a header of the game"
                } else if (private) {
                    split(target, t, "/")
                    if (!(t[1] == "engine" && t[2] == module) && target !~ /^[^\/]*Native\.h$/ && target !~ /^private\//)
                        why = "another module'"'"'s private header"
                } else if (publicHeader && target ~ library) {
                    why = "a library header in a public engine header"
                }
            } else {
                if (target ~ library) why = "a library header outside the engine"
                else if (private) why = "an engine module'"'"'s private header"
            }
            if (why != "") { printf "%s:%d: %s: %s\n", file, FNR, why, $0; found = 1 }
        }
        END { exit found ? 1 : 0 }
    ' "$file"
}

failed=0
while IFS= read -r file; do
    [ -n "$file" ] || continue
    check "$file" || failed=1
done < <(sources engine; sources game; sources content; sources app)

if [ "$failed" -ne 0 ]; then
    echo "check-layers: includes above cross the layers (app -> content -> game -> engine -> libraries)" >&2
    exit 1
fi
