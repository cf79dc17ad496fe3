#!/usr/bin/env bash
# Source coverage with clang: builds everything with coverage counters, runs the test suite,
# replays the fuzz corpora, and writes a summary per folder of src/ (lines and branches reached
# by the tests, by the corpora, and by both) and an HTML report of every line.
#
#   scripts/coverage.sh [BUILD] [FUZZ_BUILD]   (build-coverage and build-fuzz by default)
#
# The corpora are those scripts/fuzz.sh keeps in FUZZ_BUILD/fuzz-corpus; without them only the
# seeds are replayed. The report is BUILD/coverage/index.html, the summary
# BUILD/coverage/summary.txt. This shows what nothing reaches; it is no target to aim the
# number of tests at.
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/cmake_generator.sh
build="${1:-build-coverage}"
fuzz_build="${2:-build-fuzz}"
case "$build" in /*) ;; *) build="$PWD/$build" ;; esac
case "$fuzz_build" in /*) ;; *) fuzz_build="$PWD/$fuzz_build" ;; esac
cores=$(nproc)

# Coverage counts are exact at any optimisation; -O1 keeps the build and the tests quick. The
# editor links its runtime dynamically here, as clang's profile runtime wants. The counts go
# where the build says, also from the editor that end-to-end tests start in tmux, whose
# environment is not the test's; the corpora's replays name their own place. %8m: each binary's
# processes merge their counts into a few files as they go, not one file each.
flags="-fprofile-instr-generate=$build/profiles/tests/%8m.profraw -fcoverage-mapping"
CC=clang CXX=clang++ tromek_configure "$build" -DTROMEK_WERROR=OFF -DTROMEK_FUZZ=ON \
    -DTROMEK_FUZZ_SANITIZE=OFF -DTROMEK_BENCH=OFF -DTROMEK_STATIC_RUNTIME=OFF \
    -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG="-O1 -g0" -DCMAKE_CXX_FLAGS="$flags" \
    -DCMAKE_EXE_LINKER_FLAGS="$flags"
if ! cmake --build "$build" -j "$cores" >"$build/coverage-build.log" 2>&1; then
    tail -n 40 "$build/coverage-build.log"
    exit 1
fi

out="$build/coverage"
rm -rf "$out" "$build/profiles"
mkdir -p "$out" "$build/profiles/tests" "$build/profiles/fuzz"

status=0
ctest --test-dir "$build" -j "$cores" >"$out/tests.log" 2>&1 || status=$?
[ "$status" -eq 0 ] || echo "coverage: some tests failed (see $out/tests.log); their runs still count"

seeds="$build/fuzz-seeds"
rm -rf "$seeds"
"$build/fuzz/make_seed_corpus" "$seeds" >/dev/null
for fuzzer in "$build"/fuzz/*_fuzzer; do
    t=$(basename "$fuzzer" _fuzzer)
    dirs=("$seeds/$t")
    [ -d "$fuzz_build/fuzz-corpus/$t" ] && dirs+=("$fuzz_build/fuzz-corpus/$t")
    find "${dirs[@]}" -type f -print0 |
        LLVM_PROFILE_FILE="$build/profiles/fuzz/$t-%8m.profraw" xargs -0 -r "$fuzzer" \
            >"$out/replay-$t.log" 2>&1 || echo "coverage: an input of $t failed (see $out/replay-$t.log)"
done

profdata=$(command -v llvm-profdata || command -v llvm-profdata-14)
cov=$(command -v llvm-cov || command -v llvm-cov-14)
# Their warnings of functions whose counts differ between binaries (inline code of headers built
# into targets with other flags) go to a log.
log="$out/llvm.log"
for part in tests fuzz; do
    "$profdata" merge -sparse "$build/profiles/$part"/*.profraw -o "$out/$part.profdata" \
        2>>"$log"
done
"$profdata" merge -sparse "$out/tests.profdata" "$out/fuzz.profdata" -o "$out/all.profdata" \
    2>>"$log"

# Every binary built: the editor, its companion, the test binaries and the fuzz targets.
objects=()
while IFS= read -r binary; do
    [ "${#objects[@]}" -eq 0 ] && objects+=("$binary") || objects+=(-object "$binary")
done < <(find "$build/src" "$build/tests" "$build/fuzz" -type f -executable \
    \( -name 'tromek*' -o -name '*_fuzzer' \) | sort)
sources=("$PWD/src")

for part in tests fuzz all; do
    "$cov" export -summary-only -instr-profile="$out/$part.profdata" "${objects[@]}" \
        "${sources[@]}" >"$out/$part.json" 2>>"$log"
done
"$cov" show -format=html -output-dir="$out" -show-line-counts-or-regions \
    -instr-profile="$out/all.profdata" "${objects[@]}" "${sources[@]}" >/dev/null \
    2>>"$log"

# The summary: lines and branches per folder of src/, by the tests, the corpora and both.
python3 - "$out" "$PWD/src/" >"$out/summary.txt" <<'PY'
import json, os, sys
out, root = sys.argv[1], sys.argv[2]
def folders(part):
    data = json.load(open(os.path.join(out, part + ".json")))
    totals = {}
    for f in data["data"][0]["files"]:
        name = f["filename"]
        if not name.startswith(root):
            continue
        folder = os.path.dirname(name[len(root):]) or "."
        for key in [folder, "src (all)"]:
            t = totals.setdefault(key, [0, 0, 0, 0])
            s = f["summary"]
            t[0] += s["lines"]["covered"]; t[1] += s["lines"]["count"]
            t[2] += s["branches"]["covered"]; t[3] += s["branches"]["count"]
    return totals
parts = {p: folders(p) for p in ("tests", "fuzz", "all")}
def pct(a, b):
    return "-" if b == 0 else "%.1f%%" % (100.0 * a / b)
print("%-16s %6s   %-17s %-17s %-17s" % ("", "", "tests", "corpora", "both"))
print("%-16s %6s   %-17s %-17s %-17s" % ("folder", "lines", *["lines   branches"] * 3))
keys = sorted(k for k in parts["all"] if k != "src (all)") + ["src (all)"]
for k in keys:
    name = k if k == "src (all)" else "src" if k == "." else "src/" + k
    row = "%-16s %6d " % (name, parts["all"][k][1])
    for p in ("tests", "fuzz", "all"):
        t = parts[p].get(k, [0, parts["all"][k][1], 0, parts["all"][k][3]])
        row += "  %-7s %-9s" % (pct(t[0], t[1]), pct(t[2], t[3]))
    print(row)
PY
cat "$out/summary.txt"
echo "coverage: report in $out/index.html"
