// The pure mixer, alone and fed by the audio system: gains, channels, resampling, loops and clipping.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioMixRenderer.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/scene/Node.h"
#include "tests/platform/audio/AudioFixture.h"

namespace audiotest {
namespace {

using audio::AudioClip;
using audio::AudioMixRenderer;
using audio::MixVoice;

// Output is interleaved left and right, hence two floats a frame. The buffer starts at 99, a value
// no clipped mix can hold, so a sample the renderer failed to write stands out. Each call has a
// fresh renderer, so nothing carries over between calls.
std::vector<float> Render(const std::vector<MixVoice>& voices, std::size_t frames, int rate = 48000) {
  std::vector<float> out(frames * 2, 99.0f);
  AudioMixRenderer renderer;
  renderer.Render(voices, rate, out);
  return out;
}

// The peak of 0.8 keeps a voice at gain 1 below the clipping limit. A fractional frame count is
// cut down to a whole one.
AudioClip* Sine(double hz, double seconds, int rate = 48000) {
  const auto frames = static_cast<std::size_t>(seconds * rate);
  std::vector<float> samples(frames);
  for (std::size_t i = 0; i < frames; ++i) {
    samples[i] = static_cast<float>(0.8 * std::sin(2.0 * std::numbers::pi * hz * static_cast<double>(i) / rate));
  }
  return AudioClip::CreatePcm("sine", 1, rate, std::move(samples));
}

// Looks at the left channel only, comparing each frame with the one before. Zero counts as
// positive, so touching zero from above is no crossing. Fewer than two frames give 0.
int ZeroCrossings(const std::vector<float>& stereo) {
  int count = 0;
  for (std::size_t i = 2; i < stereo.size(); i += 2) {
    if ((stereo[i - 2] < 0.0f) != (stereo[i] < 0.0f)) ++count;
  }
  return count;
}

// Some tests hand voices straight to Render; the others play a source, step the engine and read
// what reached the memory back end.
class Renderer : public AudioTest {};

TEST_F(Renderer, MonoGoesToBothChannelsAndStereoKeepsItsSides) {
  AudioClip* mono = AudioClip::CreatePcm("mono", 1, 48000, {0.5f, -0.25f});
  AudioClip* stereo = AudioClip::CreatePcm("stereo", 2, 48000, {0.1f, 0.2f, 0.3f, 0.4f});
  // A voice here is the clip, its start in seconds, the pitch, the loop flag and the gain.
  EXPECT_EQ(Render({{mono, 0.0, 1.0, false, 1.0f}}, 2), (std::vector<float>{0.5f, 0.5f, -0.25f, -0.25f}));
  // Three frames are asked of a two-frame clip, so the third must be written as silence.
  EXPECT_EQ(Render({{stereo, 0.0, 1.0, false, 1.0f}}, 3), (std::vector<float>{0.1f, 0.2f, 0.3f, 0.4f, 0.0f, 0.0f}));
}

TEST_F(Renderer, ASourceAtZeroDecibelsRendersSamplesTimesVolumeAndListener) {
  AudioClip* ramp = Ramp(4800);
  audio::AudioMixer* mixer = engine::DataAsset::Create<audio::AudioMixer>();
  audio::AudioSource* s = engine::Node::Create("Speaker")->AddComponent<audio::AudioSource>();
  s->SetClip(ramp);
  s->SetOutputGroup(mixer->AddGroup("Sfx", nullptr, 0.0f));
  s->SetVolume(0.5f);
  audio::AudioListener::SetVolume(0.8f);
  s->Play();
  // Each step of 0.01 s is 480 frames at 48,000 Hz, so three steps leave 1,440 frames, well inside
  // the 4,800-frame ramp.
  StepFrames(3, 0.01);
  const std::vector<float>& out = Backend().Output();
  ASSERT_EQ(out.size(), 3u * 480u * 2u);
  for (std::size_t i = 0; i < 3 * 480; ++i) {
    // The group at 0 dB multiplies by 1, which leaves the two volumes. Frame 1200 is 0.25 * 0.5 *
    // 0.8 = 0.1. A step that dropped or repeated a frame would shift every later value.
    const float expected = (static_cast<float>(i) / 4800.0f) * 0.5f * 0.8f;
    EXPECT_FLOAT_EQ(out[2 * i], expected) << i;
    EXPECT_FLOAT_EQ(out[2 * i + 1], expected) << i;
  }
}

TEST_F(Renderer, AMutedGroupRendersSilenceWithoutReadingTheClip) {
  int generated = 0;
  // The generator counts the frames it is asked for, which shows whether the clip was read at all;
  // the output alone could not tell.
  AudioClip* loud = AudioClip::CreateGenerated("loud", 1, 48000, 48000, [&generated](std::int64_t, int n, float* out) {
    generated += n;
    for (int i = 0; i < n; ++i) out[i] = 1.0f;
  });
  audio::AudioMixer* mixer = engine::DataAsset::Create<audio::AudioMixer>();
  audio::AudioMixerGroup* music = mixer->AddGroup("Music");
  audio::AudioSource* s = engine::Node::Create("Speaker")->AddComponent<audio::AudioSource>();
  s->SetClip(loud);
  s->SetOutputGroup(music);
  music->SetVolumeDb(-80.0f);
  s->Play();
  StepFrames(3, 0.01);
  // Muting must still produce frames. With an empty output the loop below would pass without
  // checking anything.
  ASSERT_FALSE(Backend().Output().empty());
  for (float v : Backend().Output()) EXPECT_EQ(v, 0.0f);
  EXPECT_EQ(generated, 0);
  music->SetVolumeDb(0.0f);
  Step(0.01);
  // The source kept playing while muted, so raising the group is enough to hear it, with no new
  // Play.
  EXPECT_EQ(Backend().Output().back(), 1.0f);
  EXPECT_GT(generated, 0);
}

TEST_F(Renderer, PitchTwoDoublesTheZeroCrossingsOfASine) {
  AudioClip* sine = Sine(1000.0, 1.0);
  const int normal = ZeroCrossings(Render({{sine, 0.0, 1.0, false, 1.0f}}, 4800));
  const int doubled = ZeroCrossings(Render({{sine, 0.0, 2.0, false, 1.0f}}, 4800));
  // 4,800 frames are 0.1 s, or 100 cycles of 1,000 Hz with two crossings each. The tolerance
  // covers a crossing at the edge of the window, and doubles for the second check.
  EXPECT_NEAR(normal, 200, 1);
  EXPECT_NEAR(doubled, 2 * normal, 2);
}

TEST_F(Renderer, ClipRateIsResampledLinearly) {
  AudioClip* slow = AudioClip::CreatePcm("slow", 1, 24000, {0.0f, 0.5f, 1.0f, 0.5f});
  const std::vector<float> out = Render({{slow, 0.0, 1.0, false, 1.0f}}, 8);
  // At half the output rate each frame advances half a sample, so frame 1 is midway between 0 and
  // 0.5. The last frame lies beyond the final sample and blends 0.5 with silence, giving 0.25.
  const float expected[] = {0.0f, 0.25f, 0.5f, 0.75f, 1.0f, 0.75f, 0.5f, 0.25f};
  for (int i = 0; i < 8; ++i) EXPECT_FLOAT_EQ(out[2 * static_cast<std::size_t>(i)], expected[i]) << i;
}

TEST_F(Renderer, LoopsWrapAndTheEndIsSilentOtherwise) {
  AudioClip* three = AudioClip::CreatePcm("three", 1, 48000, {0.1f, 0.2f, 0.3f});
  // Starting at 2 / 48,000 s puts the first frame on the last sample, 0.3, so the very next frame
  // has to wrap or fall silent.
  const std::vector<float> looped = Render({{three, 2.0 / 48000.0, 1.0, true, 1.0f}}, 4);
  const std::vector<float> once = Render({{three, 2.0 / 48000.0, 1.0, false, 1.0f}}, 4);
  EXPECT_EQ(looped, (std::vector<float>{0.3f, 0.3f, 0.1f, 0.1f, 0.2f, 0.2f, 0.3f, 0.3f}));
  EXPECT_EQ(once, (std::vector<float>{0.3f, 0.3f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f}));
}

TEST_F(Renderer, TheSumIsHardClipped) {
  AudioClip* hot = AudioClip::CreatePcm("hot", 1, 48000, {0.7f, -0.7f});
  const std::vector<float> out = Render({{hot, 0.0, 1.0, false, 1.0f}, {hot, 0.0, 1.0, false, 1.0f}}, 2);
  // Two voices add up to 1.4 and -1.4, which are cut to the limits rather than scaled down.
  EXPECT_EQ(out, (std::vector<float>{1.0f, 1.0f, -1.0f, -1.0f}));
}

TEST_F(Renderer, DeviceFramesFollowTheFrameTimeWithTheFractionCarried) {
  audio::AudioSource* s = engine::Node::Create("Speaker")->AddComponent<audio::AudioSource>();
  s->SetClip(Ramp(48000));
  s->Play();
  StepFrames(60, 1.0 / 60.0);
  // At 1/144 s a step is 333.33 frames. Dropping the third each time would lose 48 frames over
  // this second, far outside the tolerance of 1. The clip ends after the first second, and blocks
  // must keep coming all the same.
  StepFrames(144, 1.0 / 144.0);
  std::size_t total = 0;
  for (std::size_t n : Backend().BlockFrames()) total += n;
  EXPECT_NEAR(static_cast<double>(total), 2.0 * 48000.0, 1.0);
}

}  // namespace
}  // namespace audiotest
