// The game clock against a fake wall clock: stamps, the regulation at a time scale, focus, timers.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "platform/engine/loop/Time.h"
#include "tests/support/HeadlessEngine.h"
#include "utility/misc/Utility.h"
#include "utility/time/GlobalTimer.h"
#include "utility/time/TimeStampHelper.h"

namespace utilitytest {
namespace {

using utility::GlobalTimer;
using utility::Utility;

constexpr double kNewYear2024 = 1704067200.0;  // 2024-01-01 00:00:00 UTC
// Eight hours ahead of the line above: 1704067200 + 8 * 3600 = 1704096000.
constexpr std::int64_t kStamp2024 = 1704096000;

class Clock : public testsupport::HeadlessEngineTest {
 protected:
  void SetWall(double utc) { Headless().Platform().SetWallClockUtc(utc); }
};

// The sum of clock and offset is rounded, and a tie goes to the even second. kStamp2024 is even,
// so +0.5 stays on it, while +1.5 lies between +1 and +2 and goes to +2.
TEST_F(Clock, StampsAreUtcPlusEightRoundedHalfToEven) {
  struct Case {
    double utc;
    std::int64_t stamp;
  };
  const Case cases[] = {
      {kNewYear2024, kStamp2024},           {kNewYear2024 + 0.5, kStamp2024}, {kNewYear2024 + 0.6, kStamp2024 + 1},
      {kNewYear2024 + 1.5, kStamp2024 + 2}, {2147454848.0, 2147483648LL},  // 2038-01-18 19:14:08 UTC: past a 32-bit int
  };
  for (const Case& c : cases) {
    SetWall(c.utc);
    EXPECT_EQ(Utility::GetTimeStamp(), c.stamp) << std::to_string(c.utc);
  }
  // The stamp already holds the eight hours, so turning it into a date adds no further offset.
  EXPECT_EQ(Utility::GetDateTimeFromTimeStamp(kStamp2024).ToString(), "2024-01-01 08:00:00");
  EXPECT_EQ(Utility::GetDateTimeFromTimeStamp(2147483648LL).ToString(), "2038-01-19 03:14:08");
}

// Steps of 0.25 s at scale 0.5 give 0.125 s of frame time, which binary floating point holds
// exactly. The sum therefore lands on 60 without drift, and the test can tell "at 60" from "past
// 60".
TEST_F(Clock, AtHalfSpeedTheStampLagsUntilSixtySecondsOfFrameTimeThenSnaps) {
  SetWall(kNewYear2024);
  ASSERT_NE(GlobalTimer::Instance(), nullptr);
  ASSERT_EQ(GlobalTimer::CurrentTimeStamp(), kStamp2024);
  engine::Time::SetTimeScale(0.5);
  StepFrames(480, 0.25);  // 120 s of wall time, 60 s of frame time
  EXPECT_EQ(GlobalTimer::CurrentTimeStamp(), kStamp2024 + 60);
  EXPECT_EQ(GlobalTimer::deltaTime(), 0.125f);
  Step(0.25);  // more than 60 s now: read the wall clock again (120.25 s on)
  EXPECT_EQ(GlobalTimer::CurrentTimeStamp(), kStamp2024 + 120);
  // Eight frames add 1 s of frame time to the stamp just read, so it moves by 1 although the wall
  // clock moves by 2.
  StepFrames(8, 0.25);
  EXPECT_EQ(GlobalTimer::CurrentTimeStamp(), kStamp2024 + 121);
}

TEST_F(Clock, SystemDateTimeReadsTheClockEveryFrame) {
  SetWall(kNewYear2024);
  GlobalTimer::Instance()->Setting()->refreshTimeMethod =
      utility::GlobalTimerSetting::RefreshTimeMethod::SystemDateTime;
  engine::Time::SetTimeScale(0.5);
  // Frame time grows by only 1 s here, so a result of +2 can only come from the wall clock.
  StepFrames(8, 0.25);
  EXPECT_EQ(GlobalTimer::CurrentTimeStamp(), kStamp2024 + 2);
}

TEST_F(Clock, FocusReturnRereadsTheClockAndRaisesOnResume) {
  SetWall(kNewYear2024);
  GlobalTimer* clock = GlobalTimer::Instance();
  int resumes = 0;
  // Declared after the counter, so it leaves scope first, while the int its handler writes to
  // still exists.
  engine::ScopedConnection c = clock->OnResume.Connect([&resumes] { ++resumes; });
  Step();
  SetWall(kNewYear2024 + 3600.0);
  Headless().Platform().PostFocus(false);
  // A step of zero length handles the focus change without moving either clock, so the stamp can
  // be compared exactly after the return. Losing focus alone neither raises OnResume nor picks up
  // the hour's jump.
  Step(0.0);
  EXPECT_EQ(resumes, 0);
  EXPECT_LT(GlobalTimer::CurrentTimeStamp(), kStamp2024 + 3600);
  Headless().Platform().PostFocus(true);
  Step(0.0);
  EXPECT_EQ(resumes, 1);
  EXPECT_EQ(GlobalTimer::CurrentTimeStamp(), kStamp2024 + 3600);
}

class Timers : public Clock {
 protected:
  // The wall clock is set before the first stamp is read, since the due times in these tests are
  // offsets from now.
  Timers() {
    SetWall(kNewYear2024);
    now = GlobalTimer::CurrentTimeStamp();
  }
  std::int64_t now = 0;
  std::vector<std::pair<long long, std::string>> log;

  // Logs each callback with the frame it ran in: "a 3" is an update with 3 s left, "a done" the
  // completion. The callbacks hold this fixture's address and a copy of the id.
  std::shared_ptr<GlobalTimer::Timer> Register(const std::string& id, std::int64_t due, bool autoRenew = false) {
    return GlobalTimer::RegisteTimer(
        id, due, [this, id](std::int64_t left) { log.emplace_back(Frame(), id + " " + std::to_string(left)); },
        [this, id] { log.emplace_back(Frame(), id + " done"); }, autoRenew);
  }
  bool Listed(const std::string& id) const {
    for (const auto& t : GlobalTimer::Instance()->allTimer()) {
      if (t->id == id) return true;
    }
    return false;
  }
};

// Registering updates the timer at once, hence the entry for frame 0. After that an update comes
// every frame, not every second: frame 11 is at 2.75 s, which counts as 2 whole seconds, so 1 is
// left.
TEST_F(Timers, ATimerCountsDownUpdatesAndCompletesInItsDueFrame) {
  Register("a", now + 3);
  ASSERT_EQ(log.size(), 1u);
  EXPECT_EQ(log.front(), std::make_pair(0LL, std::string("a 3")));
  StepFrames(11, 0.25);
  EXPECT_EQ(log.back(), std::make_pair(11LL, std::string("a 1")));
  log.clear();
  Step(0.25);  // the stamp reaches now + 3
  EXPECT_EQ(log, (std::vector<std::pair<long long, std::string>>{{12, "a 0"}, {12, "a done"}}));
  EXPECT_FALSE(Listed("a"));
  // A completed timer is off the list, so further frames add nothing to the two entries.
  StepFrames(4, 0.25);
  EXPECT_EQ(log.size(), 2u);
}

// The timer is still registered while its completion callback runs, so its id counts as taken. A
// plain registration then returns null and logs an error, while one with autoRenew replaces it.
// The replacement must still be listed once the old timer has been cleared away.
TEST_F(Timers, RegisteringTheIdAgainInItsDueFrameIsRefused) {
  GlobalTimer::RegisteTimer("a", now + 1, nullptr, [this] {
    ExpectError("Counter with given id is already exist!");
    EXPECT_EQ(Register("a", now + 5), nullptr);
    EXPECT_NE(Register("a", now + 5, true), nullptr);  // AutoRenew takes it over
  });
  StepFrames(4, 0.25);
  EXPECT_EQ(ErrorCount("Counter with given id is already exist!"), 1u);
  EXPECT_TRUE(Listed("a"));
}

// The time left is reported as 0, not -5, and both callbacks have run in frame 0 before the caller
// gets the timer back.
TEST_F(Timers, ATimerAlreadyDueCompletesInsideTheCall) {
  auto timer = Register("late", now - 5);
  EXPECT_TRUE(timer->Finished);
  EXPECT_EQ(log, (std::vector<std::pair<long long, std::string>>{{0, "late 0"}, {0, "late done"}}));
}

TEST_F(Timers, CallbacksThatAddOrDisposeTimersNeitherSkipNorRepeatOthers) {
  std::vector<std::string> updates;
  // The id is copied into the callback because the callback outlives the argument; the vector is
  // shared by reference.
  auto counting = [&updates](const std::string& id) { return [&updates, id](std::int64_t) { updates.push_back(id); }; };
  std::shared_ptr<GlobalTimer::Timer> c;
  GlobalTimer::RegisteTimer("a", now + 100, counting("a"), nullptr);
  GlobalTimer::RegisteTimer(
      "b", now + 100,
      [&](std::int64_t) {
        updates.push_back("b");
        // b is updated during its own registration, when c is still null, hence the first check.
        // Dispose sets Finished, so the second check lets this branch run only once and d is not
        // registered twice.
        if (c && !c->Finished) {
          c->Dispose();
          GlobalTimer::RegisteTimer("d", now + 100, counting("d"), nullptr);
        }
      },
      nullptr);
  c = GlobalTimer::RegisteTimer("c", now + 100, counting("c"), nullptr);
  // Drops the updates made by the registrations, leaving only those of the step.
  updates.clear();
  Step();
  // Last to first: c, then b (which disposes c and adds d, updated once at its registration), then a.
  EXPECT_EQ(updates, (std::vector<std::string>{"c", "b", "d", "a"}));
  updates.clear();
  Step();
  EXPECT_EQ(updates, (std::vector<std::string>{"d", "b", "a"}));
}

// The old timer ends up finished with its due stamp cleared to 0, and the new one carries the new
// due time. Renewing an id that is not registered simply creates a timer.
TEST_F(Timers, RenewReplacesATimerWithoutCompletingIt) {
  auto first = Register("r", now + 2);
  auto renewed = GlobalTimer::RenewTimer(first, now + 10, nullptr, nullptr);
  EXPECT_TRUE(first->Finished);
  EXPECT_EQ(first->completeTimeStamp, 0);
  EXPECT_EQ(renewed->completeTimeStamp, now + 10);
  EXPECT_NE(GlobalTimer::RenewTimer("fresh", now + 1, nullptr, nullptr), nullptr);
  StepFrames(12, 0.25);
  // Renewal happens in frame 0, so a completion raised by it would have been logged under that
  // frame.
  EXPECT_EQ(std::count(log.begin(), log.end(), std::make_pair(0LL, std::string("r done"))), 0);
}

TEST_F(Clock, RoughStampsDivideExactly) {
  SetWall(kNewYear2024);
  using Unit = utility::TimeStampHelper::TimeStampUnit;
  // Must come before the first GetRoughTimeStamp, which turns this flag on.
  EXPECT_FALSE(utility::TimeStampHelper::isEverTimeStamped());
  EXPECT_EQ(utility::TimeStampHelper::GetRoughTimeStamp(Unit::Second), kStamp2024);
  EXPECT_TRUE(utility::TimeStampHelper::isEverTimeStamped());
  EXPECT_EQ(utility::TimeStampHelper::GetRoughTimeStamp(Unit::Minute), kStamp2024 / 60);
  EXPECT_EQ(utility::TimeStampHelper::GetRoughTimeStamp(Unit::Hour), kStamp2024 / 3600);
  // Integer division drops the part day: 1704096000 / 86400 is 19723, with 28800 s left over.
  EXPECT_EQ(utility::TimeStampHelper::GetRoughTimeStamp(Unit::Day), kStamp2024 / 86400);
  // 2.5 s pass, and the stored stamp follows without another GetRoughTimeStamp call.
  StepFrames(10, 0.25);
  EXPECT_EQ(utility::TimeStampHelper::RoughTimeStamp(), kStamp2024 + 2);
  EXPECT_THROW(utility::TimeStampHelper::GetRoughTimeStamp(static_cast<Unit>(7)), engine::Error);
}

}  // namespace
}  // namespace utilitytest
