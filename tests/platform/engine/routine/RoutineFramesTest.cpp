// Routine frames from the recycling lists: a frame is never handed out while its routine lives, frames
// of every size keep their locals across waits, and a frame may end on another thread.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <thread>
#include <vector>

#include "platform/engine/routine/Executor.h"
#include "platform/engine/routine/Task.h"
#include "platform/engine/routine/Wait.h"

namespace engine {
namespace {

// Fills a frame-resident array with its own id, waits, and counts the entries that still hold it.
template <std::size_t N>
Routine HoldLocals(std::uint32_t id, int* intact) {
  std::array<std::uint32_t, N> mine{};
  mine.fill(id);
  co_await NextFrame{};
  co_await NextFrame{};
  int same = 0;
  for (std::uint32_t v : mine) same += v == id ? 1 : 0;
  *intact = same == static_cast<int>(N) ? 1 : 0;
}

TEST(RoutineFrames, LiveFramesKeepTheirLocalsWhileOthersEndAndStart) {
  Executor ex;
  constexpr int kEach = 40;
  std::vector<int> intact(4 * kEach, 0);
  std::vector<Routine> doomed;
  for (int i = 0; i < kEach; ++i) {
    const auto id = static_cast<std::uint32_t>(i);
    ex.Add(HoldLocals<8>(id, &intact[static_cast<std::size_t>(i)]));
    ex.Add(HoldLocals<900>(id + 1000, &intact[static_cast<std::size_t>(kEach + i)]));  // beyond the largest class
    doomed.push_back(HoldLocals<8>(id + 2000, nullptr));
    doomed.push_back(HoldLocals<900>(id + 3000, nullptr));
  }
  ex.Resume(0.0);
  doomed.clear();  // never started: their frames go back to the lists while the others wait
  for (int i = 0; i < kEach; ++i) {
    const auto id = static_cast<std::uint32_t>(i);
    ex.Add(HoldLocals<8>(id + 4000, &intact[static_cast<std::size_t>(2 * kEach + i)]));
    ex.Add(HoldLocals<120>(id + 5000, &intact[static_cast<std::size_t>(3 * kEach + i)]));
  }
  for (int i = 0; i < 4; ++i) ex.Resume(0.0);

  EXPECT_TRUE(ex.Finished());
  EXPECT_EQ(std::count(intact.begin(), intact.end(), 1), static_cast<long>(intact.size()));
}

TEST(RoutineFrames, AFrameMayEndOnAnotherThread) {
  int intact = 0;
  Routine routine = HoldLocals<16>(7, &intact);
  std::thread other([r = std::move(routine)]() mutable { r.Reset(); });
  other.join();
  Executor ex;
  ex.Add(HoldLocals<16>(8, &intact));
  for (int i = 0; i < 3; ++i) ex.Resume(0.0);
  EXPECT_EQ(intact, 1);
}

}  // namespace
}  // namespace engine
