// The program draws a frame only when no input is waiting: a burst of events that has already
// arrived is handled whole before the one frame that shows it, and every wait that blocks comes
// after a frame.
#include <gtest/gtest.h>

#include <deque>
#include <vector>

#include "ui/backend.h"
#include "ui/program.h"

namespace {

// Input in bursts: each burst has arrived at once (PollEvent hands it out without waiting),
// and the next one comes only after a wait. A wait with no burst left ends the program.
class TBurstBackend : public TBackend {
  public:
    explicit TBurstBackend(std::vector<std::deque<TEvent>> bursts) : bursts_(std::move(bursts)) {}

    TPoint Size() override { return {40, 12}; }
    void Flush(const TScreenBuffer&) override {
        ++flushes;
        if (!arrived_.empty()) ++flushesWithInputWaiting;
    }
    bool PollEvent(TEvent& event) override {
        if (arrived_.empty()) return false;
        event = arrived_.front();
        arrived_.pop_front();
        ++handedOut;
        return true;
    }
    TEvent WaitEvent() override {
        waitsAfterFrame.push_back(flushes);
        if (bursts_.empty()) return CommandEvent(cmQuit);
        arrived_ = std::move(bursts_.front());
        bursts_.erase(bursts_.begin());
        TEvent first = arrived_.front();
        arrived_.pop_front();
        ++handedOut;
        return first;
    }

    int flushes = 0;
    int flushesWithInputWaiting = 0;
    int handedOut = 0;
    std::vector<int> waitsAfterFrame;  // the number of frames drawn before each wait

  private:
    std::vector<std::deque<TEvent>> bursts_;
    std::deque<TEvent> arrived_;
};

std::deque<TEvent> Keys(int n) {
    return std::deque<TEvent>(static_cast<size_t>(n), KeyEvent(kbDown));
}

TEST(ProgramCoalesce, EachBurstEndsInOneFrameDrawnBeforeTheWait) {
    TBurstBackend backend({Keys(1000), Keys(1), Keys(150)});
    {
        TProgram program(backend);
        program.InitApplication();
        program.Run();
    }
    EXPECT_EQ(backend.handedOut, 1000 + 1 + 150);
    // A frame before the first wait, and one after each burst, before the next wait.
    EXPECT_EQ(backend.flushes, 4);
    EXPECT_EQ(backend.flushesWithInputWaiting, 0);
    EXPECT_EQ(backend.waitsAfterFrame, (std::vector<int>{1, 2, 3, 4}));
}

}  // namespace
