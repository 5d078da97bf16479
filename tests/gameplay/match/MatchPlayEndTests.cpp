// How the host's play ends: at the song's ending time code, at once when the code gives no number, and
// by the K key in debug builds only.
#include <gtest/gtest.h>

#include "gameplay/match/MainGamePlayData.h"
#include "platform/engine/loop/HeadlessPlatform.h"
#include "systems/audio/AudioController.h"
#include "tests/support/MatchWorld.h"

namespace {

using testsupport::MatchWorld;

TEST(MatchPlayEnd, AnEndingCodeOfZeroEndsThePlayInItsFirstFrame) {
  testsupport::MatchWorldOptions options;
  options.editContent = [](testsupport::SystemsContent& c) { c.songs->backgroundMusics[1].endingTimeCode = 0.0f; };
  MatchWorld w(options);
  ASSERT_TRUE(w.PlaySingle(MatchWorld::kPlainMode, MatchWorld::kPlainSong));
  EXPECT_EQ(w.Log(0).playEnded, 1);
  EXPECT_EQ(w.Log(0).playEndFrame, w.Log(0).playStartFrame);
  EXPECT_FALSE(w.Log(0).outcomes.at(0).quit);
}

TEST(MatchPlayEnd, ThePlayEndsInTheFirstFramePastTheEndingCode) {
  MatchWorld w;
  double endedAt = -1.0;
  ASSERT_TRUE(w.StartSingle(MatchWorld::kPlainMode, MatchWorld::kPlainSong));
  auto* audio = w.Host().App().GetComponentLifeCycle<systems::AudioController>();
  double before = 0.0;
  ASSERT_TRUE(w.StepUntil(
      [&] {
        if (w.Log(0).playEnded == 0) before = audio->GetMusicPlayTime();
        if (w.Log(0).playEnded == 1 && endedAt < 0.0) endedAt = audio->GetMusicPlayTime();
        return w.Log(0).playEnded == 1;
      },
      3000));
  // The frame before was still within the song's 14 s; the ending frame is past it.
  EXPECT_LE(before, 14.0);
  EXPECT_GT(endedAt, 14.0);
  ASSERT_TRUE(w.FinishAll());
}

TEST(MatchPlayEnd, TheKKeyEndsTheHostsPlayOnlyInDebugBuilds) {
  MatchWorld w;
  ASSERT_TRUE(w.StartSingle(MatchWorld::kPlainMode, MatchWorld::kPlainSong));
  ASSERT_TRUE(w.StepUntil([&] { return w.Log(0).playStarted == 1; }, 1500));
  w.Step(30);
  engine::PlatformEvent k;
  k.kind = engine::PlatformEventKind::KeyDown;
  k.key = engine::Key::K;
  dynamic_cast<engine::HeadlessPlatform&>(w.Host().Engine().GetPlatform()).Post(k);
  w.Step(2);
#ifdef MURLO_DEBUG_BUILD
  EXPECT_EQ(w.Log(0).playEnded, 1);
#else
  EXPECT_EQ(w.Log(0).playEnded, 0);
#endif
  ASSERT_TRUE(w.FinishAll());
}

}  // namespace
