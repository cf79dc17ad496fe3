# Sourced by the scripts: Ninja where it is installed, make otherwise. A build directory keeps the
# generator it was first configured with.
tromek_configure() {
    local build="$1"
    shift
    if [ -f "$build/CMakeCache.txt" ]; then
        cmake -S . -B "$build" "$@" >/dev/null
    elif command -v ninja >/dev/null 2>&1; then
        cmake -S . -B "$build" -G Ninja "$@" >/dev/null
    else
        cmake -S . -B "$build" "$@" >/dev/null
    fi
}
