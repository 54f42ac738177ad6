#!/usr/bin/env bash
# The game as a player gets it: installs the build into a temporary prefix,
# moves the prefix elsewhere, and plays the installed program from its first
# scene (Loading) through the title screen, the garage and the level
# selection into Level 1, headless and in a window, with the source tree out
# of its reach: hidden under an empty folder when user namespaces allow, and
# in any case absent from the program and its log.
# Usage: installed-prefix-test.sh BUILD_DIR SOURCE_DIR
set -euo pipefail

build="$(realpath "$1")"
source="$(realpath "$2")"
tmp="$(mktemp -d /tmp/kelvadra-installed.XXXXXX)"
trap 'rm -rf "$tmp"' EXIT
fail() { echo "installed-prefix-test: $*" >&2; exit 1; }

cmake --install "$build" --prefix "$tmp/staged" --strip >/dev/null
mv "$tmp/staged" "$tmp/moved"
prefix="$tmp/moved"

for file in bin/kelvadra share/kelvadra/assets/sounds/engine.wav share/kelvadra/content/levels/base.json \
            share/kelvadra/content/levels/Level20.json share/applications/kelvadra.desktop \
            share/icons/hicolor/256x256/apps/kelvadra.png share/icons/hicolor/48x48/apps/kelvadra.png \
            share/doc/kelvadra/LICENSE share/doc/kelvadra/THIRD-PARTY; do
    [ -f "$prefix/$file" ] || fail "the install lacks $file"
done
[ ! -e "$prefix/bin/kelvadra-source-tree" ] || fail "the development marker was installed"
# No folder of the source tree is built into the program. (A debug or sanitizer
# build names its source files in its diagnostics; those are not places to look.)
if strings -a "$prefix/bin/kelvadra" |
        grep -Fx -e "$source" -e "$source/" -e "$source/assets" -e "$source/content" -e "$source/assets/sounds"; then
    fail "the installed program holds a folder of the source tree"
fi
if grep -qarF "$source" "$prefix/share"; then fail "an installed file names the source path $source"; fi
desktop-file-validate "$prefix/share/applications/kelvadra.desktop" || fail "the desktop entry is not valid"
head -c 8 "$prefix/share/icons/hicolor/256x256/apps/kelvadra.png" | od -An -tx1 | grep -q "89 50 4e 47" ||
    fail "the icon is not a PNG"

# The replay taps Play, Play and level 1; it is a test's input, not part of the install.
cp "$source/content/replays/menu-to-level2.input" "$tmp/journey.input"
mkdir -p "$tmp/home" "$tmp/run"
cd "$tmp/run"

hide=()
if unshare --user --map-root-user --mount true 2>/dev/null; then
    # A private mount namespace in which the source tree is an empty folder.
    hide=(unshare --user --map-root-user --mount sh -c
          'mount -t tmpfs none "$0" && [ -z "$(ls -A "$0")" ] && exec "$@"' "$source")
else
    echo "installed-prefix-test: no user namespaces here; the source tree stays visible (the checks above still hold)"
fi

# In a sanitizer build the window run's leak check is off, as in the window
# tests: Mesa's EGL and software renderer keep a few hundred bytes to the end
# of the process from code unloaded by then; the headless run is leak-checked.
play() {  # play LOGFILE LEAKCHECK ARGS...: the installed program with a clean environment
    local log="$1" leaks="$2"
    shift 2
    env -i PATH=/usr/bin:/bin HOME="$tmp/home" XDG_DATA_HOME="$tmp/home/data" XDG_CONFIG_HOME="$tmp/home/config" \
        SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=offscreen ASAN_OPTIONS="detect_leaks=$leaks" \
        "${hide[@]}" "$prefix/bin/kelvadra" "$@" >"$log" 2>&1 ||
        { cat "$log" >&2; fail "the installed program failed: $*"; }
}

check() {  # check LOGFILE: found installed, every scene reached in order, nothing missing
    local log="$1" at=0 line
    for line in "Assets from '$prefix/share/kelvadra/assets' (installed)" \
                "Content from '$prefix/share/kelvadra/content' (installed)" \
                "Scene 'Loading' loaded" "Scene 'Menu' loaded" "Scene 'TrainSelection' loaded" \
                "Scene 'LevelSelection' loaded" "Scene 'Level1' loaded"; do
        # One reader of the file: a pipe into grep -m1 would let its writer die of
        # SIGPIPE on a long log, which pipefail reports as a miss.
        local found
        found="$(awk -v after="$at" -v want="$line" 'NR > after && index($0, want) { print NR; exit }' "$log")"
        [ -n "$found" ] || { cat "$log" >&2; fail "$log: no '$line' after line $at"; }
        at=$found
    done
    if grep -F "$source" "$log"; then fail "$log names the source tree"; fi
    if grep -E "cannot be (loaded|read)|No UI font|not found beside the program" "$log"; then
        fail "$log: a file the game needs was not found"
    fi
}

journey=(--input "$tmp/journey.input" --log debug --seconds 17 --fixed-dt 0.0166667)
play "$tmp/headless.log" 1 --headless "${journey[@]}" --data-dir "$tmp/home/headless"
check "$tmp/headless.log"
play "$tmp/window.log" 0 "${journey[@]}" --data-dir "$tmp/home/window" --screenshot "$tmp/level1.png"
check "$tmp/window.log"
grep -q "Window open" "$tmp/window.log" || fail "the window run opened no window"
[ -s "$tmp/level1.png" ] || fail "the window run wrote no screenshot"
echo "installed-prefix-test: the installed program reached Level 1 from $prefix, headless and in a window"
