/*
 * Exercises the process-wide log: what an entry holds, how it is printed and who receives it. The
 * tests write through Log, and LogCapture objects on the stack collect the entries written during
 * their life, often silencing stderr as well. The stamp, clock and stderr settings are shared by
 * the whole process, so the fixture puts them back after each test.
 */
#include "platform/engine/core/Log.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "platform/engine/core/Error.h"
#include "platform/engine/core/LogCapture.h"
#include "platform/engine/core/Object.h"

namespace engine {
namespace {

struct Named : Object {
  explicit Named(std::string name) : Object(std::move(name)) {}
};

// Kept at namespace scope because the clock and stamp sources are lambdas that capture nothing and
// so need a variable they can reach.
double fakeNow = 0;
LogStamp testStamp;

// Restores every process-wide setting a test may change.
class LogFixture : public ::testing::Test {
 protected:
  // Runs after a failed ASSERT too, so one failing test cannot leave a fake clock or a muted
  // stderr to the next.
  void TearDown() override {
    Log::SetStampSource(nullptr);
    Log::SetClockSource(nullptr);
    Log::SetStderrLevel(LogLevel::Info);
    Log::SetStderrEnabled(true);
  }

  static void UseFakeClock(double now) {
    fakeNow = now;
    Log::SetClockSource([] { return fakeNow; });
  }
};

TEST_F(LogFixture, KeepsUtf8TextAndContextNamesByteForByte) {
  LogCapture capture(LogCapture::Stderr::Silence);
  Named context("玩家 – 一");

  Log::Info("測試 – ok", &context);

  ASSERT_EQ(capture.Entries().size(), 1u);
  const LogEntry entry = capture.Entries()[0];
  // The expected bytes are spelled out as escapes, which pins the UTF-8 form independently of how
  // the literal above is encoded.
  EXPECT_EQ(entry.text, "\xe6\xb8\xac\xe8\xa9\xa6 \xe2\x80\x93 ok");
  EXPECT_EQ(entry.context, "玩家 – 一");
  EXPECT_EQ(Log::Line(entry), "[I] 測試 – ok (玩家 – 一)");
}

TEST_F(LogFixture, EntriesCarryLevelContextAndTheInstalledStamp) {
  LogCapture capture(LogCapture::Stderr::Silence);
  Named context("Arena");
  testStamp = {"host", 42};
  Log::SetStampSource([] { return testStamp; });

  Log::Debug("d");
  Log::Info("i", &context);
  Log::Warning("w");
  Log::Error("e", &context);
  // With the source removed, the fifth entry falls back to an empty engine name and frame 0.
  Log::SetStampSource(nullptr);
  Log::Info("after");

  std::vector<LogEntry> entries = capture.Entries();
  ASSERT_EQ(entries.size(), 5u);
  const LogLevel levels[] = {LogLevel::Debug, LogLevel::Info, LogLevel::Warning, LogLevel::Error,
                             LogLevel::Info};
  for (std::size_t i = 0; i < entries.size(); ++i) EXPECT_EQ(entries[i].level, levels[i]) << i;
  EXPECT_EQ(entries[0].context, "");
  EXPECT_EQ(entries[1].context, "Arena");
  EXPECT_EQ(entries[3].engineName, "host");
  EXPECT_EQ(entries[3].frame, 42);
  EXPECT_EQ(entries[4].engineName, "");
  EXPECT_EQ(entries[4].frame, 0);
}

TEST_F(LogFixture, ExceptionLogsTheFullTextAtErrorLevel) {
  LogCapture capture(LogCapture::Stderr::Silence);

  // Three inputs, three forms: an engine Error gives its message alone, a standard exception gets
  // its type name in front, and an empty exception_ptr gives a fixed text.
  Log::Exception(std::make_exception_ptr(Error("broken contract")));
  try {
    throw std::out_of_range("index 9");
  } catch (const std::exception& e) {
    Log::Exception(e);
  }
  Log::Exception(std::exception_ptr());

  std::vector<LogEntry> errors = capture.Errors();
  ASSERT_EQ(errors.size(), 3u);
  EXPECT_EQ(errors[0].text, "broken contract");
  EXPECT_EQ(errors[1].text, "out_of_range: index 9");
  EXPECT_EQ(errors[2].text, "unknown exception");
}

TEST_F(LogFixture, LineShowsStampAndContextOnlyWhenPresent) {
  struct Case {
    LogEntry entry;
    const char* line;
  };
  // The stamp appears when either part is set: an empty name with frame 3 prints [:3], while an
  // empty name with frame 0 prints no stamp.
  const Case cases[] = {
      {{LogLevel::Debug, "a", "", "", 0}, "[D] a"},
      {{LogLevel::Info, "a", "Ctx", "", 0}, "[I] a (Ctx)"},
      {{LogLevel::Warning, "a", "", "client1", 7}, "[W] [client1:7] a"},
      {{LogLevel::Error, "a", "Ctx", "", 3}, "[E] [:3] a (Ctx)"},
  };
  for (const Case& c : cases) EXPECT_EQ(Log::Line(c.entry), c.line);
}

TEST_F(LogFixture, StderrGetsOneLinePerEntryAtOrAboveItsLevel) {
  testing::internal::CaptureStderr();
  Log::SetStderrLevel(LogLevel::Warning);
  Log::Info("quiet");
  Log::Warning("loud");
  // The switch overrides the level: an error written while it is off is lost to stderr and does
  // not appear once it is back on.
  Log::SetStderrEnabled(false);
  Log::Error("off");
  Log::SetStderrEnabled(true);
  Log::Error("on");
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "[W] loud\n[E] on\n");
}

TEST_F(LogFixture, SilencingCaptureKeepsStderrQuietUntilItEnds) {
  testing::internal::CaptureStderr();
  {
    LogCapture silent(LogCapture::Stderr::Silence);
    {
      LogCapture keeping;  // a nested capture that does not silence leaves the outer one in charge
      Log::Error("hidden");
    }
    Log::Error("hidden too");
    // The silent capture still counted both errors, one of them written while the nested capture
    // was alive, so silencing affects stderr and not recording.
    EXPECT_EQ(silent.Count(LogLevel::Error), 2u);
  }
  Log::Error("shown");
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "[E] shown\n");
}

TEST_F(LogFixture, NestedCapturesEachSeeWhatWasWrittenDuringTheirLife) {
  LogCapture outer(LogCapture::Stderr::Silence);
  Log::Info("one");
  {
    LogCapture inner(LogCapture::Stderr::Silence);
    // Both captures record this entry, so the outer one ends with three entries and the inner one
    // with a single entry.
    Log::Warning("two");
    EXPECT_EQ(inner.Entries().size(), 1u);
    EXPECT_TRUE(inner.Contains(LogLevel::Warning, "tw"));
    EXPECT_FALSE(inner.Contains(LogLevel::Info, "one"));
  }
  Log::Info("three");

  EXPECT_EQ(outer.Entries().size(), 3u);
  EXPECT_EQ(outer.Count(LogLevel::Info), 2u);
  EXPECT_FALSE(outer.Contains(LogLevel::Error, "two"));  // level must match too
  // Clearing empties the list but does not end the capture: the next entry is recorded again.
  outer.Clear();
  EXPECT_TRUE(outer.Entries().empty());
  Log::Info("four");
  EXPECT_EQ(outer.Entries().size(), 1u);
}

TEST_F(LogFixture, CaptureRecordsEntriesFromEveryThread) {
  LogCapture capture(LogCapture::Stderr::Silence);
  constexpr int kThreads = 4;
  constexpr int kLines = 50;
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([t] {
      for (int i = 0; i < kLines; ++i) Log::Info("執行緒 " + std::to_string(t));
    });
  }
  // Joining before reading ensures that the 4 x 50 = 200 entries have been written.
  for (std::thread& thread : threads) thread.join();

  EXPECT_EQ(capture.Count(LogLevel::Info), std::size_t{kThreads * kLines});
  for (int t = 0; t < kThreads; ++t) {
    EXPECT_TRUE(capture.Contains(LogLevel::Info, "執行緒 " + std::to_string(t)));
  }
}

TEST_F(LogFixture, LimitedWritesOncePerKeyPerSecond) {
  LogCapture capture(LogCapture::Stderr::Silence);
  // Keys are process-wide: fresh ones for every run of this test.
  static int run = 0;
  const std::string suffix = std::to_string(++run);
  auto limited = [&suffix](double now, const char* key, const char* text) {
    UseFakeClock(now);
    Log::Limited(key + suffix, LogLevel::Warning, text);
  };

  limited(100.0, "limited.a", "a1");
  limited(100.5, "limited.a", "a2");  // dropped
  limited(100.5, "limited.b", "b1");  // another key has its own second
  limited(100.99, "limited.a", "a3");  // dropped
  // Exactly one second after a1 is enough: 101.0 - 100.0 = 1. The dropped calls at 100.5 and
  // 100.99 did not restart the wait.
  limited(101.0, "limited.a", "a4");
  limited(101.5, "limited.a", "a5");  // dropped: counts from a4, not from a1
  limited(50.0, "limited.a", "a6");   // a clock that went back counts as time passed

  std::vector<std::string> texts;
  for (const LogEntry& e : capture.Entries()) texts.push_back(e.text);
  EXPECT_EQ(texts, (std::vector<std::string>{"a1", "b1", "a4", "a6"}));
  EXPECT_EQ(capture.Count(LogLevel::Warning), 4u);
}

}  // namespace
}  // namespace engine
