// The SDL2 device on the dummy driver: it opens, queues what each frame covers, and closes; a device
// that cannot open leaves the null back end in its place.
#include <gtest/gtest.h>

#include <memory>

#include "platform/audio/AudioModule.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/NullAudioBackend.h"
#include "platform/audio/SdlAudioBackend.h"
#include "platform/engine/scene/Node.h"
#include "tests/platform/audio/AudioFixture.h"

namespace audiotest {
namespace {

using audio::SdlAudioBackend;

class Sdl : public testsupport::HeadlessEngineTest {};

TEST_F(Sdl, TheDummyDeviceOpensQueuesAndCloses) {
  std::unique_ptr<SdlAudioBackend> device = SdlAudioBackend::Open("dummy");
  ASSERT_NE(device, nullptr);
  audio::AudioClip* clip = Ramp(48000);
  const audio::MixVoice voice{clip, 0.0, 1.0, false, 1.0f};
  device->Render(1.0 / 60.0, {&voice, 1});
  device->Render(1.0 / 60.0, {&voice, 1});
  EXPECT_EQ(device->FramesQueued(), 1600);
  EXPECT_LE(device->QueuedBytes(), 1600u * 8u);
  device.reset();
  // A second open after the close works: the subsystem was released, not the whole library.
  EXPECT_NE(SdlAudioBackend::Open("dummy"), nullptr);
}

TEST_F(Sdl, TheQueueStaysBounded) {
  std::unique_ptr<SdlAudioBackend> device = SdlAudioBackend::Open("dummy");
  ASSERT_NE(device, nullptr);
  // Far faster than real time: the dummy device cannot drain this, so blocks must be dropped.
  for (int i = 0; i < 100; ++i) device->Render(0.05, {});
  EXPECT_GT(device->BlocksSkipped(), 0);
  EXPECT_LE(device->QueuedBytes(), static_cast<std::uint32_t>((0.2 + 0.05 + 0.05) * 48000) * 8u);
}

TEST_F(Sdl, AFailedDeviceFallsBackToNull) {
  EXPECT_EQ(SdlAudioBackend::Open("no-such-driver"), nullptr);
  EXPECT_TRUE(Logged(engine::LogLevel::Warning, "[Audio] SDL audio could not start"));
  std::unique_ptr<audio::AudioModule> module = audio::AudioModule::Create(true, "no-such-driver");
  EXPECT_NE(dynamic_cast<audio::NullAudioBackend*>(module->Backend()), nullptr);
}

TEST_F(Sdl, BothBackEndsKeepTheSamePositionsAndOnlyTheDeviceReadsClips) {
  struct Run {
    std::vector<double> positions;
    int generated = 0;
  };
  auto play = [](std::unique_ptr<audio::AudioBackend> backend) {
    Run run;
    engine::HeadlessPlatform platform;
    engine::Engine e(engine::EngineConfig{}, platform);
    engine::EngineScope scope(e);
    e.AddModule(std::make_unique<audio::AudioModule>(std::move(backend)));
    audio::AudioClip* clip =
        audio::AudioClip::CreateGenerated("song", 2, 48000, 48000 * 30, [&run](std::int64_t, int n, float* out) {
          run.generated += n;
          for (int i = 0; i < 2 * n; ++i) out[i] = 0.1f;
        });
    audio::AudioSource* s = engine::Node::Create("Music")->AddComponent<audio::AudioSource>();
    s->SetClip(clip);
    s->SetPitch(1.5f);
    s->Play();
    for (int i = 0; i < 120; ++i) {
      e.Step(i % 3 == 0 ? 1.0 / 30.0 : 1.0 / 60.0);
      run.positions.push_back(s->Time());
    }
    e.Shutdown();
    return run;
  };
  const Run null = play(std::make_unique<audio::NullAudioBackend>());
  const Run device = play(SdlAudioBackend::Open("dummy"));
  EXPECT_EQ(null.positions, device.positions);
  EXPECT_EQ(null.generated, 0);
  EXPECT_GT(device.generated, 0);
}

}  // namespace
}  // namespace audiotest
