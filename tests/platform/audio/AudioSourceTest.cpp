// Source playback as the audio step drives it: the position clock, seeks, ends, pause, pitch, and what
// stops a source; plus the events the back end hears.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/scene/Node.h"
#include "tests/platform/audio/AudioFixture.h"

namespace audiotest {
namespace {

using audio::AudioClip;
using audio::AudioEventKind;
using audio::AudioSource;

class Source : public AudioTest {
 protected:
  AudioSource* Make(const char* name = "Speaker") { return engine::Node::Create(name)->AddComponent<AudioSource>(); }
  // The length in frames is seconds times frequency, so Clip(0.5) has 500. Every sample is the
  // same, as these tests look at the clock and the events, not at the sound.
  AudioClip* Clip(double seconds, int frequency = 1000) {
    return AudioClip::CreateGenerated("tone", 1, frequency, static_cast<std::int64_t>(seconds * frequency),
                                      [](std::int64_t, int frames, float* out) {
                                        for (int i = 0; i < frames; ++i) out[i] = 0.25f;
                                      });
  }
  std::vector<AudioEventKind> Kinds() const {
    std::vector<AudioEventKind> out;
    // The cast is needed only because the fixture's Backend() is not const; the events are just
    // read.
    for (const auto& e : const_cast<Source*>(this)->Backend().Events()) out.push_back(e.kind);
    return out;
  }
};

TEST_F(Source, APlayedSourceReadsZeroUntilTheNextFrameThenSumsFrameTimes) {
  AudioSource* s = Make();
  s->SetClip(Clip(10.0));
  Step(0.02);
  s->Play();
  // Play alone does not move the clock. The first step after it adds its full frame time.
  EXPECT_EQ(s->Time(), 0.0);
  double sum = 0.0;
  const double dts[] = {1.0 / 60.0, 0.03, 1.0 / 144.0, 0.1};
  for (double dt : dts) {
    Step(dt);
    sum += dt;
    // The tolerance is far below the length of one device frame, so a clock rounded to whole audio
    // frames would fail with these uneven steps.
    EXPECT_NEAR(s->Time(), sum, 1e-12);
  }
  EXPECT_TRUE(s->IsPlaying());
}

TEST_F(Source, PitchScalesTheClockAndPauseHoldsIt) {
  AudioSource* s = Make();
  s->SetClip(Clip(10.0));
  s->SetPitch(2.0f);
  s->Play();
  StepFrames(6, 0.05);
  // Six steps of 0.05 s at double pitch are 0.6 s of clip time. The four paused steps add nothing,
  // and the two after UnPause add 0.2.
  EXPECT_NEAR(s->Time(), 0.6, 1e-12);
  s->Pause();
  EXPECT_FALSE(s->IsPlaying());
  StepFrames(4, 0.05);
  EXPECT_NEAR(s->Time(), 0.6, 1e-12);
  s->UnPause();
  StepFrames(2, 0.05);
  EXPECT_NEAR(s->Time(), 0.8, 1e-12);
}

TEST_F(Source, ANonLoopingSourceStopsAtTheEndAndHoldsTheLength) {
  AudioSource* s = Make();
  s->SetClip(Clip(0.5));
  s->Play();
  StepFrames(6, 0.1);
  EXPECT_FALSE(s->IsPlaying());
  // Exact equality is meant: six steps add up to 0.6 s, but the time is pinned to the clip's
  // length and stays there in later steps.
  EXPECT_EQ(s->Time(), 0.5);
  StepFrames(3, 0.1);
  EXPECT_EQ(s->Time(), 0.5);
  s->Play();  // after the end: from 0
  EXPECT_EQ(s->Time(), 0.0);
  Step(0.1);
  EXPECT_NEAR(s->Time(), 0.1, 1e-12);
  // The three idle steps after the end add no event, so End is reported once.
  EXPECT_EQ(Kinds(), (std::vector<AudioEventKind>{AudioEventKind::Play, AudioEventKind::End, AudioEventKind::Play}));
}

TEST_F(Source, ALoopingSourceWraps) {
  AudioSource* s = Make();
  s->SetClip(Clip(0.5));
  s->SetLoop(true);
  s->Play();
  StepFrames(7, 0.1);
  // 0.7 s in a 0.5 s clip leaves 0.2: the overshoot is carried into the next round, not dropped.
  EXPECT_NEAR(s->Time(), 0.2, 1e-9);
  EXPECT_TRUE(s->IsPlaying());
}

TEST_F(Source, SeeksAreClampedOrWrappedAndNeedAClip) {
  AudioSource* s = Make();
  // Without a clip there is no length to clamp to, so the seek is ignored.
  s->SetTime(3.0);
  EXPECT_EQ(s->Time(), 0.0);
  s->SetClip(Clip(2.0));
  struct Case {
    bool loop;
    double seek;
    double time;
  };
  // In a clip of 2 s, a seek to 5 stops at 2, or wraps to 1 when looping. A negative time becomes
  // 0 in both modes; looping does not count it back from the end.
  for (const Case c : {Case{false, 5.0, 2.0}, Case{false, -1.0, 0.0}, Case{false, 1.25, 1.25}, Case{true, 5.0, 1.0},
                       Case{true, -1.0, 0.0}}) {
    s->SetLoop(c.loop);
    s->SetTime(c.seek);
    EXPECT_DOUBLE_EQ(s->Time(), c.time) << c.seek << (c.loop ? " looping" : "");
  }
}

TEST_F(Source, SettingTheClipStopsAtZeroEvenForTheSameClip) {
  AudioSource* s = Make();
  AudioClip* clip = Clip(5.0);
  s->SetClip(clip);
  s->Play();
  StepFrames(3, 0.1);
  // Assigning the clip it already has must not be skipped as no change, since the assignment
  // itself stops and rewinds.
  s->SetClip(clip);
  EXPECT_FALSE(s->IsPlaying());
  EXPECT_EQ(s->Time(), 0.0);
}

TEST_F(Source, StopResetsAndDisablingOrDeactivatingStops) {
  struct Case {
    const char* name;
    void (*act)(AudioSource&);
  };
  const Case cases[] = {
      {"Stop", [](AudioSource& s) { s.Stop(); }},
      {"disable", [](AudioSource& s) { s.SetEnabled(false); }},
      {"deactivate", [](AudioSource& s) { s.GetNode().SetActive(false); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new source for each case, because the previous one may be disabled or sit on an inactive
    // node.
    AudioSource* s = Make();
    s->SetClip(Clip(5.0));
    s->Play();
    StepFrames(2, 0.1);
    c.act(*s);
    EXPECT_FALSE(s->IsPlaying());
    EXPECT_EQ(s->Time(), 0.0);
  }
}

TEST_F(Source, PlayWithoutAClipOrWhileDisabledWarnsAndDoesNothing) {
  AudioSource* s = Make("Mute");
  s->Play();
  EXPECT_FALSE(s->IsPlaying());
  EXPECT_TRUE(Logged(engine::LogLevel::Warning, "'Mute' has no clip"));
  s->SetClip(Clip(1.0));
  s->SetEnabled(false);
  s->Play();
  EXPECT_FALSE(s->IsPlaying());
  // Enabled again first, so that the inactive node is the only reason left for the next refusal.
  s->SetEnabled(true);
  s->GetNode().SetActive(false);
  s->Play();
  EXPECT_FALSE(s->IsPlaying());
  // One warning for each refused Play: no clip, disabled, inactive node. The count covers the
  // whole log, so an unrelated warning would fail it too.
  EXPECT_EQ(Capture().Count(engine::LogLevel::Warning), 3u);
  EXPECT_TRUE(Backend().Events().empty());
}

TEST_F(Source, EventsNameTheFrameSourceClipAndGroup) {
  audio::AudioMixer* mixer = engine::DataAsset::Create<audio::AudioMixer>();
  audio::AudioMixerGroup* sfx = mixer->AddGroup("Sfx");
  AudioSource* s = Make("Speaker");
  s->SetClip(Clip(0.2));
  s->SetOutputGroup(sfx);
  // One step before Play makes the first event's frame 1, which a field left at zero could not
  // match.
  Step(0.1);
  s->Play();
  Step(0.1);
  s->SetTime(0.05);
  s->Pause();
  s->UnPause();
  // From 0.05 s the first of these steps reaches 0.15 and the second passes the 0.2 s length, so
  // End falls in frame 4. The third adds nothing.
  StepFrames(3, 0.1);
  const auto& events = Backend().Events();
  ASSERT_EQ(events.size(), 5u);
  const std::string source = "Speaker#" + std::to_string(s->GetInstanceID());
  // UnPause is reported as a second Play; it has no kind of its own here.
  const std::vector<AudioEventKind> kinds = {AudioEventKind::Play, AudioEventKind::Seek, AudioEventKind::Pause,
                                             AudioEventKind::Play, AudioEventKind::End};
  for (std::size_t i = 0; i < events.size(); ++i) {
    EXPECT_EQ(events[i].kind, kinds[i]);
    EXPECT_EQ(events[i].source, source);
    EXPECT_EQ(events[i].clip, "tone");
    EXPECT_EQ(events[i].group, "Sfx");
  }
  EXPECT_EQ(events[0].frame, 1);
  EXPECT_EQ(events[1].frame, 2);
  EXPECT_EQ(events[4].frame, 4);
  EXPECT_DOUBLE_EQ(events[1].time, 0.05);
}

TEST_F(Source, TheListenerVolumeIsClampedAndScalesEveryGain) {
  AudioSource* s = Make();
  s->SetVolume(0.5f);
  audio::AudioListener::SetVolume(3.0f);
  EXPECT_EQ(audio::AudioListener::Volume(), 1.0f);
  audio::AudioListener::SetVolume(0.5f);
  // With no output group set, the gain is the source volume times the listener volume, 0.5 * 0.5.
  // It can be read without a clip and without playing.
  EXPECT_EQ(s->Gain(), 0.25f);
  // The source's own volume has a lower limit as well: a negative value becomes 0 and does not
  // invert the signal.
  s->SetVolume(-1.0f);
  EXPECT_EQ(s->Volume(), 0.0f);
}

}  // namespace
}  // namespace audiotest
