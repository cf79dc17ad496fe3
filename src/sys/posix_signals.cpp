// The signals that end the program remove the temporary file of a save in progress first.
#include <signal.h>

#include <iterator>

#include "sys/temporary_files.h"

namespace {

constexpr int EndingSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT};
struct sigaction before[std::size(EndingSignals)];

void RemoveThenEnd(int sig) {
    RemovePendingTemporary();
    for (size_t i = 0; i < std::size(EndingSignals); ++i) {
        if (EndingSignals[i] != sig) continue;
        const struct sigaction& next = before[i];
        if ((next.sa_flags & SA_SIGINFO) == 0 && next.sa_handler != SIG_DFL &&
            next.sa_handler != SIG_IGN) {
            next.sa_handler(sig);
            return;
        }
    }
    // Die of the same signal: blocked while this runs, it strikes again on return.
    signal(sig, SIG_DFL);
    raise(sig);
}

}  // namespace

void RemoveTemporariesOnSignals() {
    for (size_t i = 0; i < std::size(EndingSignals); ++i) {
        struct sigaction current {};
        if (sigaction(EndingSignals[i], nullptr, &current) != 0) continue;
        // Already first, or ignored by the caller's choice (nohup): left as it is.
        if (current.sa_handler == RemoveThenEnd || current.sa_handler == SIG_IGN) continue;
        struct sigaction mine {};
        mine.sa_handler = RemoveThenEnd;
        sigemptyset(&mine.sa_mask);
        for (int other : EndingSignals)
            sigaddset(&mine.sa_mask, other);
        mine.sa_flags = SA_RESTART;
        before[i] = current;
        sigaction(EndingSignals[i], &mine, nullptr);
    }
}
