# Wine, and the private screen and sound server that the tests run on. Sourced by ./dev.

export WINEDEBUG=${WINEDEBUG:--all}
export WINEDLLOVERRIDES='mscoree,mshtml=;winemenubuilder.exe='
export WINESERVER=/usr/lib/wine/wineserver64
SCREEN_SIZE=1280x800

host_runs_32_bit() {
    /usr/lib/wine/wine --version >/dev/null 2>&1
}

# set_registry <key below HKCU\Software\Wine> <name> <type> <value>
set_registry() {
    $WINE reg add "HKCU\\Software\\Wine\\$1" /v "$2" /t "$3" /d "$4" /f >/dev/null
}

# A test screen has no window manager, so Wine manages the windows on a desktop of its own. A crash
# prints its back trace and ends the program, with no dialog waiting for an answer.
set_up_for_tests() {
    set_registry Explorer Desktop REG_SZ Default
    set_registry 'Explorer\Desktops' Default REG_SZ $SCREEN_SIZE
    set_registry WineDbg ShowCrashDialog REG_DWORD 0
}

# use_wine <x86|x64> <prefix folder> [set-up command]:
# Sets WINE to the loader, and makes the prefix if it is new.
# The loaders are named by path, because the `wine` wrapper always prefers the 32-bit one.
use_wine() {
    if [[ $1 == x86 ]]; then
        export WINE=/usr/lib/wine/wine WINEARCH=win32
    else
        export WINE=/usr/lib/wine/wine64 WINEARCH=win64
    fi
    export WINEPREFIX=$2
    [[ -f $WINEPREFIX/ready ]] && return
    echo "Setting up Wine for its first use"
    mkdir -p "$WINEPREFIX"
    $WINE wineboot --init >/dev/null 2>&1
    # Debian's Wine misses its own fonts, among them the dialogs' and that of the caption buttons.
    ln -sf /usr/share/wine/fonts/* "$WINEPREFIX/drive_c/windows/Fonts/"
    ${3-}
    $WINESERVER --wait
    touch "$WINEPREFIX/ready"
}

# wait_for <what> <command...>
wait_for() {
    local what=$1 deadline=$((SECONDS + 120))
    shift
    until "$@"; do
        ((SECONDS < deadline)) || { echo "$what did not start." >&2; exit 1; }
        sleep 0.05
    done
}

SERVERS=()

start_screen() {
    Xvfb -displayfd 3 -screen 0 ${SCREEN_SIZE}x24 -nolisten tcp -noreset \
        3>"$SCRATCH/display" >"$SCRATCH/screen.log" 2>&1 &
    SERVERS+=($!)
    wait_for "The test screen" test -s "$SCRATCH/display"
    DISPLAY=:$(<"$SCRATCH/display")
    export DISPLAY
}

start_sound() {
    HOME=$SCRATCH XDG_RUNTIME_DIR=$SCRATCH pulseaudio -n --daemonize=no --exit-idle-time=-1 \
        --use-pid-file=no -L 'module-null-sink norewinds=1' \
        -L "module-native-protocol-unix auth-anonymous=1 socket=$SCRATCH/sound" \
        >"$SCRATCH/sound.log" 2>&1 &
    SERVERS+=($!)
    wait_for "The test sound server" test -S "$SCRATCH/sound"
    export PULSE_SERVER=unix:$SCRATCH/sound
}

stop_test_bench() {
    [[ -z ${WINEPREFIX-} ]] || $WINESERVER --kill 2>/dev/null || true
    kill "${SERVERS[@]}" 2>/dev/null || true
    wait "${SERVERS[@]}" 2>/dev/null || true
    rm -rf "$SCRATCH"
}

# start_test_bench <x86|x64>: a screen, a sound server and a Wine prefix of this checkout's own,
# which end when the script does. A second run in the same checkout waits for its turn.
start_test_bench() {
    mkdir -p "$ROOT/build"
    exec {turn}>"$ROOT/build/wine-test-$1.lock"
    flock "$turn"
    unset WINEPREFIX
    SCRATCH=$(mktemp -d)
    export SCRATCH
    trap stop_test_bench EXIT
    start_screen
    start_sound
    use_wine "$1" "$ROOT/build/wine-test-$1" set_up_for_tests
    keep_wine_running
}

# Otherwise Wine would start and stop its services and its desktop around the programs.
keep_wine_running() {
    $WINESERVER --persistent
    $WINE wineboot >/dev/null 2>&1
}

# A tape deck on COM2 until the script ends. Wine deals out its ports as it starts, so it must be up
# first, and stay up until the editor runs.
start_simulated_deck() {
    DECK_FOLDER=$(mktemp -d)
    trap 'rm -rf "$DECK_FOLDER"' EXIT
    $WINESERVER --persistent=30 || true # it may be running already
    $WINE wineboot >/dev/null 2>&1
    $PYTHON "$ROOT/tests/support/simulated_deck.py" "$DECK_FOLDER" com2 &
    wait_for "The simulated deck" test -s "$DECK_FOLDER/log"
    echo "The simulated deck is on COM2, and logs its commands in $DECK_FOLDER/log"
}
