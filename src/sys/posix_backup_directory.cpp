// Where the backups live on POSIX: the user's state directory of the XDG base directories.
#include <pwd.h>
#include <unistd.h>

#include <cstdlib>

#include "sys/backups.h"
#include "sys/paths.h"

namespace {

std::string HomeDirectory() {
    const char* home = std::getenv("HOME");
    if (home != nullptr && home[0] == '/') return home;
    const passwd* user = ::getpwuid(::getuid());
    return user != nullptr && user->pw_dir != nullptr ? user->pw_dir : "";
}

}  // namespace

std::string BackupDirectory() {
    const char* state = std::getenv("XDG_STATE_HOME");
    std::string base;
    if (state != nullptr && state[0] == '/') {
        base = state;
    } else {
        const std::string home = HomeDirectory();
        if (home.empty()) return {};
        base = JoinPath(home, ".local/state");
    }
    return ExpandPath(JoinPath(base, "tromek/backups"));
}
