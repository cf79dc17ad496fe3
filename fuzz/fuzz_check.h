// What every fuzz target does when a check fails: name the target and the fault on stderr and
// abort, so that libFuzzer keeps the input.
#pragma once

#include <cstdio>
#include <cstdlib>

[[noreturn]] inline void FuzzFail(const char* what, long detail = -1) {
    std::fprintf(stderr, "fuzz check failed: %s (%ld)\n", what, detail);
    std::abort();
}

inline void FuzzCheck(bool condition, const char* what, long detail = -1) {
    if (!condition) FuzzFail(what, detail);
}
