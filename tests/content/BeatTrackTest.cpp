// The synthesised song: its length, determinism, beat timing and peak.
#include <cmath>
#include <cstdint>
#include <vector>

#include <gtest/gtest.h>

#include "content/audio/BeatTrack.h"
#include "tests/support/HeadlessEngine.h"

namespace {

using content::BeatTrack;

// Checks the generated track at two levels: clips, for their length and for repeatable reads, and
// BeatTrack sampled frame by frame, for timing and level. Samples are asked for by absolute frame
// number, so a test can start anywhere without playing up to that point.
class BeatTrackTest : public testsupport::HeadlessEngineTest {};

TEST_F(BeatTrackTest, TheClipHasTheGivenLength) {
  audio::AudioClip* clip = BeatTrack::CreateClip("PaintParade_TheBlots", 124.0f, 80.0, 101);
  ASSERT_NE(clip, nullptr);
  EXPECT_EQ(clip->Name(), "PaintParade_TheBlots");
  EXPECT_EQ(clip->Channels(), 1);
  EXPECT_EQ(clip->Frequency(), 44100);
  EXPECT_EQ(clip->Frames(), 80 * 44100);
  EXPECT_DOUBLE_EQ(clip->Length(), 80.0);
  EXPECT_TRUE(clip->IsGenerated());
}

TEST_F(BeatTrackTest, OneSeedGivesTheSameSamplesAtAnyPosition) {
  audio::AudioClip* a = BeatTrack::CreateClip("a", 100.0f, 10.0, 5);
  audio::AudioClip* b = BeatTrack::CreateClip("b", 100.0f, 10.0, 5);
  audio::AudioClip* other = BeatTrack::CreateClip("c", 100.0f, 10.0, 6);
  std::vector<float> whole(8192), again(8192), pieces(8192), different(8192);
  // Frame 132317 is 17 frames past the beat at 3 s (five beats of 0.6 s at 100 bpm), so the read
  // does not start on a beat.
  const std::int64_t start = 3 * 44100 + 17;
  a->ReadFrames(start, 8192, whole.data());
  b->ReadFrames(start, 8192, again.data());
  // The same span rendered in odd-sized pieces, out of order.
  b->ReadFrames(start + 5000, 3192, pieces.data() + 5000);
  // The tail was read first, so a generator that carried state from one call to the next would
  // show up as a difference.
  b->ReadFrames(start, 5000, pieces.data());
  other->ReadFrames(start, 8192, different.data());
  EXPECT_EQ(whole, again);
  EXPECT_EQ(whole, pieces);
  EXPECT_NE(whole, different);
}

TEST_F(BeatTrackTest, KicksStartOnTheBeat) {
  for (float bpm : {84.0f, 100.0f, 124.0f, 140.0f}) {
    // Only the first voice is on, so no other sound can be taken for the kick.
    const BeatTrack kick(bpm, 9, BeatTrack::Voices{true, false, false, false});
    for (int k = 0; k < 8; ++k) {
      const double beat = k * 60.0 / bpm;
      // The first frame that clearly sounds, searching from 5 ms before the beat.
      auto frame = static_cast<std::int64_t>(std::floor((beat - 0.005) * BeatTrack::kSampleRate));
      // Beat 0 would start the search at frame -221.
      if (frame < 0) frame = 0;
      while (std::fabs(kick.Sample(frame)) < 0.02f) ++frame;
      const double onset = static_cast<double>(frame) / BeatTrack::kSampleRate;
      // 1 ms is about 44 frames, the time the kick has to rise to 0.02.
      EXPECT_NEAR(onset, beat, 0.001) << bpm << " bpm, beat " << k;
    }
  }
}

TEST_F(BeatTrackTest, ThePeakIsAtMostNineTenths) {
  for (float bpm : {84.0f, 140.0f}) {
    const BeatTrack track(bpm, 3);
    float peak = 0.0f;
    float loudest = 0.0f;
    for (std::int64_t frame = 0; frame < 30 * BeatTrack::kSampleRate; ++frame) {
      const float sample = track.Sample(frame);
      ASSERT_TRUE(std::isfinite(sample));
      peak = std::max(peak, std::fabs(sample));
      // Signed, unlike peak, so the later check needs a real positive swing.
      loudest = std::max(loudest, sample);
    }
    EXPECT_LE(peak, 0.9f) << bpm;
    // And it is not silence.
    EXPECT_GT(loudest, 0.3f) << bpm;
  }
}

}  // namespace
