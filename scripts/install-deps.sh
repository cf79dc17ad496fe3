#!/usr/bin/env bash
# Installs the Debian packages that a piece of the project's work needs, where they are missing.
#
#   scripts/install-deps.sh SET...          install what the sets need (see the sets below)
#   scripts/install-deps.sh --list SET...   print their packages on one line, install nothing
#
# dpkg tells which packages are installed; only the missing ones are installed, with apt-get:
# as root directly, through sudo where that exists, and otherwise the one apt-get line to run is
# printed and the exit status is 1. When nothing is missing, nothing is updated or installed. On
# a system without dpkg and apt-get it says in one line which packages are needed, and leaves
# the rest to the build.
set -euo pipefail

# The sets, each a plain list of Debian 12 packages. scripts/demo.sh needs editor,
# scripts/test.sh editor and test, .ci/run all three.
declare -A sets=(
    # The editor and the demo-save maker.
    [editor]="cmake g++ ninja-build libncurses-dev libcli11-dev nlohmann-json3-dev"
    # The tests and benchmarks, and every tool a test calls: tmux and pyte for the end-to-end
    # tests, xvfb and xterm for the one in a real xterm, mandoc for the man page, dpkg-dev and
    # file for the Debian package (cpack's dpkg-shlibdeps), bash-completion for the loader that
    # must find the installed completion, clang-format for the format check, mount for the full
    # disk's tmpfs.
    [test]="libgtest-dev libbenchmark-dev tmux python3 python3-pyte xvfb xterm mandoc dpkg-dev file bash-completion clang-format mount"
    # CI beyond the tests: clang and its runtimes for the fuzzing, mmdebstrap for the fresh root,
    # ccache for the builds after it.
    [ci]="clang libclang-rt-dev mmdebstrap ccache"
    # The Windows build (scripts/windows.sh): mingw-w64 with posix threads, GoogleTest's source
    # to build for it, the header-only libraries, wine to run the tests and tmux for tromek.exe's
    # own, which is skipped without it.
    [windows]="cmake ninja-build g++-mingw-w64-x86-64-posix googletest libcli11-dev nlohmann-json3-dev wine wine64 tmux"
)

usage() {
    echo "usage: scripts/install-deps.sh [--list] SET...   (sets: ${!sets[*]})" >&2
    exit 2
}

list=0
if [ "${1:-}" = --list ]; then
    list=1
    shift
fi
[ "$#" -gt 0 ] || usage
packages=()
for wanted in "$@"; do
    if [ -z "${sets[$wanted]:-}" ]; then
        echo "install-deps: no set named '$wanted'" >&2
        usage
    fi
    read -r -a more <<<"${sets[$wanted]}"
    packages+=("${more[@]}")
done
if [ "$list" = 1 ]; then
    echo "${packages[*]}"
    exit 0
fi

if ! command -v dpkg >/dev/null 2>&1 || ! command -v apt-get >/dev/null 2>&1; then
    echo "install-deps: no dpkg and apt-get here; the build needs these Debian packages or" \
        "their equivalents: ${packages[*]}" >&2
    exit 0
fi

# dpkg -s knows packages that were removed but left their configuration: only "install ok
# installed" counts.
declare -A installed=()
name=""
while IFS= read -r line; do
    case "$line" in
    "Package: "*) name=${line#Package: } ;;
    "Status: install ok installed") installed[$name]=1 ;;
    esac
done < <(dpkg -s "${packages[@]}" 2>/dev/null || true)
missing=()
for p in "${packages[@]}"; do
    [ -n "${installed[$p]:-}" ] || missing+=("$p")
done
[ "${#missing[@]}" -gt 0 ] || exit 0

if [ "$(id -u)" = 0 ]; then
    as_root=(env DEBIAN_FRONTEND=noninteractive)
elif command -v sudo >/dev/null 2>&1; then
    as_root=(sudo)
else
    echo "install-deps: missing packages; as root, run:" >&2
    echo "apt-get install ${missing[*]}"
    exit 1
fi
echo "install-deps: installing ${missing[*]}"
if ! "${as_root[@]}" apt-get update -q || ! "${as_root[@]}" apt-get install -y -q \
    --no-install-recommends "${missing[@]}"; then
    echo "install-deps: apt-get could not install ${missing[*]}" >&2
    exit 1
fi
