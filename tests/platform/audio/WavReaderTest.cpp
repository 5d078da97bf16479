// WAV input: every accepted layout decodes to the right samples; every broken one is refused with a
// reason and no clip.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/WavReader.h"
#include "tests/support/HeadlessEngine.h"
#include "tests/support/WavBytes.h"

namespace audio {
namespace {

using testsupport::WavBytes;
using Bytes = std::vector<std::uint8_t>;

// Copies each float's bit pattern into an integer with memcpy, which avoids the undefined
// behaviour of reading a float through an integer pointer. The samples reach the file image bit
// for bit.
Bytes FloatBytes(std::initializer_list<float> values) {
  Bytes out;
  for (float v : values) {
    std::uint32_t raw;
    std::memcpy(&raw, &v, sizeof raw);
    WavBytes::Put32(out, raw);
  }
  return out;
}

// Casting to int16_t first and then to uint16_t keeps the two's complement pattern, so -32768 is
// written as 0x8000 and -16384 as 0xC000.
Bytes Int16Bytes(std::initializer_list<int> values) {
  Bytes out;
  for (int v : values) WavBytes::Put16(out, static_cast<std::uint16_t>(static_cast<std::int16_t>(v)));
  return out;
}

struct Accepted {
  const char* name;
  WavBytes::Format format;
  Bytes data;
  std::vector<float> samples;
};

TEST(WavReader, AcceptedLayoutsDecodeToTheirSamples) {
  // Put24 and Put32 append to a vector, so these two inputs are built before the table. Full scale
  // for 24 bits is 8388608, hence 4194304 / 8388608 = 0.5, and the largest input, 8388607, stays
  // just under 1.
  Bytes int24;
  for (int v : {-8388608, 4194304, 0, 8388607}) WavBytes::Put24(int24, v);
  Bytes int32;
  // As signed 32-bit values these are -2^31 and 2^30, which divided by 2^31 give -1.0 and 0.5.
  for (std::uint32_t v : {0x80000000u, 0x40000000u}) WavBytes::Put32(int32, v);
  const Accepted cases[] = {
      {"8-bit mono", {WavBytes::kPcm, 1, 8000, 8}, {0x00, 0x80, 0xC0}, {-1.0f, 0.0f, 0.5f}},
      {"16-bit stereo",
       {WavBytes::kPcm, 2, 44100, 16},
       Int16Bytes({-32768, 16384, 0, -16384}),
       {-1.0f, 0.5f, 0.0f, -0.5f}},
      {"24-bit stereo", {WavBytes::kPcm, 2, 48000, 24}, int24, {-1.0f, 0.5f, 0.0f, 8388607.0f / 8388608.0f}},
      {"32-bit mono", {WavBytes::kPcm, 1, 48000, 32}, int32, {-1.0f, 0.5f}},
      {"float mono", {WavBytes::kFloat, 1, 22050, 32}, FloatBytes({0.25f, -0.75f}), {0.25f, -0.75f}},
      {"extensible 16-bit",
       {WavBytes::kExtensible, 2, 48000, 16, WavBytes::kPcm},
       Int16Bytes({16384, -16384}),
       {0.5f, -0.5f}},
      {"extensible float", {WavBytes::kExtensible, 1, 48000, 32, WavBytes::kFloat}, FloatBytes({0.125f}), {0.125f}},
  };
  for (const Accepted& c : cases) {
    SCOPED_TRACE(c.name);
    // An odd-sized chunk (with its pad byte) before the samples must be skipped cleanly.
    const Bytes bytes = WavBytes().Fmt(c.format).Chunk("LIST", {1, 2, 3}).Data(c.data).Bytes();
    std::string error;
    auto parsed = WavReader::Parse(bytes, error);
    // Leaves the test at the first refused layout, because the checks below dereference the
    // result.
    ASSERT_TRUE(parsed.has_value()) << error;
    EXPECT_EQ(parsed->channels, c.format.channels);
    EXPECT_EQ(parsed->frequency, static_cast<int>(c.format.rate));
    // Exact comparison works here: the integer rows divide by powers of two, and each expected
    // value fits a float without rounding.
    EXPECT_EQ(parsed->samples, c.samples);
  }
}

TEST(WavReader, ChunksMayComeInAnyOrderAndTrailingPartialFramesAreDropped) {
  // Three samples and one stray byte make 7 bytes. A stereo 16-bit frame takes 4, so one frame
  // survives and the 3 bytes after it are dropped.
  Bytes data = Int16Bytes({1000, 2000, 3000});
  data.push_back(0x7F);  // half a sample
  // The data chunk precedes fmt, so the reader has to remember where the samples are and decode
  // them once the format is known.
  const Bytes bytes = WavBytes().Chunk("JUNK", {9, 9}).Data(data).Fmt({WavBytes::kPcm, 2, 48000, 16}).Bytes();
  std::string error;
  auto parsed = WavReader::Parse(bytes, error);
  ASSERT_TRUE(parsed.has_value()) << error;
  EXPECT_EQ(parsed->samples.size(), 2u);  // one stereo frame
}

struct Rejected {
  const char* name;
  std::function<Bytes()> bytes;
  const char* reason;
};

TEST(WavReader, BrokenFilesAreRefusedWithAReason) {
  const WavBytes::Format mono16{WavBytes::kPcm, 1, 48000, 16};
  const Rejected cases[] = {
      {"truncated data",
       [&] {
         return WavBytes().Fmt(mono16).ChunkDeclaring("data", 100, {1, 2, 3, 4}).Bytes();
       },
       "data chunk is truncated"},
      {"huge declared size",
       [&] {
         // Adding an offset to this size in 32 bits would wrap to a small number, for example
         // 0xFFFFFFF0 + 0x20 = 0x10, and look as if it fitted. The row demands the truncation
         // error all the same.
         return WavBytes().Fmt(mono16).ChunkDeclaring("data", 0xFFFFFFF0u, {1, 2}).Bytes();
       },
       "data chunk is truncated"},
      {"missing fmt",
       [] {
         return WavBytes().Data(Int16Bytes({1, 2})).Bytes();
       },
       "fmt chunk is missing"},
      {"missing data", [&] { return WavBytes().Fmt(mono16).Bytes(); }, "data chunk is missing"},
      {"unknown tag",
       [] {
         return WavBytes().Fmt({2, 1, 48000, 16}).Data(Int16Bytes({1})).Bytes();
       },
       "unsupported format tag 2"},
      {"unknown extensible sub-format",
       [] {
         // The extensible tag itself is accepted, so the sub-format decides, and the message
         // reports its value 2.
         return WavBytes().Fmt({WavBytes::kExtensible, 1, 48000, 16, 2}).Data(Int16Bytes({1})).Bytes();
       },
       "unsupported format tag 2"},
      {"zero channels",
       [] {
         return WavBytes().Fmt({WavBytes::kPcm, 0, 48000, 16}).Data({}).Bytes();
       },
       "0 channels"},
      {"three channels",
       [] {
         return WavBytes().Fmt({WavBytes::kPcm, 3, 48000, 16}).Data({}).Bytes();
       },
       "3 channels"},
      {"12-bit samples",
       [] {
         return WavBytes().Fmt({WavBytes::kPcm, 1, 48000, 12}).Data({}).Bytes();
       },
       "12-bit"},
      {"16-bit float",
       [] {
         return WavBytes().Fmt({WavBytes::kFloat, 1, 48000, 16}).Data({}).Bytes();
       },
       "16-bit"},
      {"zero rate",
       [] {
         return WavBytes().Fmt({WavBytes::kPcm, 1, 0, 16}).Data({}).Bytes();
       },
       "sample rate 0"},
      {"short fmt",
       [] {
         // Four bytes hold just the tag and the channel count, both 1 in little-endian order; the
         // chunk ends before the rate.
         return WavBytes().Chunk("fmt ", {1, 0, 1, 0}).Data({}).Bytes();
       },
       "too short"},
      {"not riff", [] { return Bytes{'R', 'I', 'F', 'X', 0, 0, 0, 0, 'W', 'A', 'V', 'E'}; }, "not a RIFF/WAVE"},
      {"empty", [] { return Bytes{}; }, "not a RIFF/WAVE"},
  };
  for (const Rejected& c : cases) {
    SCOPED_TRACE(c.name);
    std::string error;
    EXPECT_FALSE(WavReader::Parse(c.bytes(), error).has_value());
    // The reason is matched as a substring, so the wording around it may change. The error string
    // is new for each row, so text left by an earlier one cannot satisfy the check.
    EXPECT_NE(error.find(c.reason), std::string::npos) << error;
  }
}

class WavLoad : public testsupport::HeadlessEngineTest {};

TEST_F(WavLoad, LoadMakesANamedClipOrLogsWhyNot) {
  // Six 16-bit samples in two channels make 3 frames, and 3 / 24000 gives 0.000125 seconds.
  const Bytes good = WavBytes().Fmt({WavBytes::kPcm, 2, 24000, 16}).Data(Int16Bytes({1, 2, 3, 4, 5, 6})).Bytes();
  AudioClip* clip = WavReader::Load("jingle", good);
  ASSERT_NE(clip, nullptr);
  EXPECT_EQ(clip->Name(), "jingle");
  EXPECT_EQ(clip->Channels(), 2);
  EXPECT_EQ(clip->Frames(), 3);
  EXPECT_DOUBLE_EQ(clip->Length(), 3.0 / 24000.0);

  ExpectError("WAV 'broken' was not loaded: the fmt chunk is missing");
  EXPECT_EQ(WavReader::Load("broken", WavBytes().Data({1, 2}).Bytes()), nullptr);
  EXPECT_EQ(ErrorCount("WAV 'broken'"), 1u);
}

}  // namespace
}  // namespace audio
