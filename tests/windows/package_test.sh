#!/bin/sh
# The zip a Windows user downloads: cpack makes tromek-VERSION-win64.zip with the program, the
# README and the keys as text in one folder; the program is stripped, imports only DLLs that
# every Windows has, and runs from the unpacked folder alone.
#
#   package_test.sh BUILD_DIR VERSION OBJDUMP WINE_RUN README
set -u
build=$1 version=$2 objdump=$3 wine_run=$4 readme=$5
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
fail() {
    echo "FAILED: $*"
    exit 1
}

cpack -G ZIP -B "$dir/out" --config "$build/CPackConfig.cmake" >"$dir/cpack.log" 2>&1 ||
    { cat "$dir/cpack.log"; fail "cpack -G ZIP"; }
name="tromek-$version-win64"
zip="$dir/out/$name.zip"
[ -f "$zip" ] || fail "no $name.zip among: $(ls "$dir/out")"

mkdir "$dir/unpacked"
(cd "$dir/unpacked" && cmake -E tar xf "$zip") || fail "the zip does not unpack"
listed=$(cd "$dir/unpacked" && find . -type f | sort | tr '\n' ' ')
[ "$listed" = "./$name/KEYS.txt ./$name/README.txt ./$name/tromek.exe " ] ||
    fail "the zip holds: $listed"
folder="$dir/unpacked/$name"

cmp -s "$folder/README.txt" "$readme" || fail "README.txt is not the README"
grep -q 'Alt-X' "$folder/KEYS.txt" || fail "KEYS.txt has no keys: $(head -c 200 "$folder/KEYS.txt")"

"$objdump" -h "$folder/tromek.exe" | grep -q '\.debug' && fail "tromek.exe is not stripped"
# Windows' own DLLs only: no C++ runtime, thread library or GCC helper beside the program.
dlls=$("$objdump" -p "$folder/tromek.exe" | sed -n 's/^[[:space:]]*DLL Name: //p' | tr -d '\r')
[ -n "$dlls" ] || fail "objdump found no imported DLL"
for dll in $dlls; do
    case $(echo "$dll" | tr '[:upper:]' '[:lower:]') in
    kernel32.dll | msvcrt.dll | user32.dll | advapi32.dll | shell32.dll | ole32.dll) ;;
    *) fail "tromek.exe needs $dll, which Windows does not have" ;;
    esac
done

# Started from the unpacked folder, away from the build and its DLLs.
cd "$folder" || exit 1
out=$("$wine_run" ./tromek.exe --version) || fail "the unpacked tromek.exe did not start"
[ "$(echo "$out" | tr -d '\r')" = "tromek $version" ] || fail "--version says: $out"
echo "$name.zip: tromek.exe ($(wc -c <tromek.exe) bytes, needs $(echo $dlls)), README.txt, KEYS.txt"
