# Sourced by the scripts that run sanitizer builds. LeakSanitizer cannot run everywhere (under
# ptrace, say): tromek_leaks_work COMPILER finds out with a program that leaks, and prints 1 when
# leaks can be checked, 0 otherwise.
tromek_leaks_work() {
    local compiler="$1" dir works=0
    dir=$(mktemp -d)
    printf '#include <cstdlib>\nvoid* volatile p;\nint main() { p = std::malloc(7); p = nullptr; }\n' \
        >"$dir/leak.cpp"
    if "$compiler" -fsanitize=address "$dir/leak.cpp" -o "$dir/leak" 2>/dev/null &&
        ! ASAN_OPTIONS=detect_leaks=1 "$dir/leak" 2>"$dir/out" &&
        grep -q "detected memory leaks" "$dir/out"; then
        works=1
    fi
    rm -rf "$dir"
    echo "$works"
}
