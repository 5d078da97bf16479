/*
 * Turns the bytes of a WAV file into interleaved float samples and, through Load, into a clip.
 * Parse walks the chunks, noting the format and where the sample data lies, and converts only
 * after the walk, so the two chunks may come in either order. ReadFormat accepts only layouts that
 * Sample can decode, which lets the conversion loop run without checks of its own. A failure
 * leaves its reason in the error string, which Load logs before returning null.
 */
#include "platform/audio/WavReader.h"

#include <cmath>
#include <cstring>

#include "platform/audio/AudioClip.h"
#include "platform/engine/core/Log.h"

namespace audio {
namespace {

constexpr std::uint16_t kTagPcm = 1;
constexpr std::uint16_t kTagFloat = 3;
constexpr std::uint16_t kTagExtensible = 0xFFFE;
// The tail shared by the sub-format GUIDs of PCM and float.
constexpr std::uint8_t kGuidTail[14] = {0x00, 0x00, 0x00, 0x00, 0x10, 0x00, 0x80,
                                        0x00, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71};

// WAV numbers are little-endian; building them byte by byte works on any host and at unaligned
// addresses.
std::uint16_t U16(const std::uint8_t* p) { return static_cast<std::uint16_t>(p[0] | (p[1] << 8)); }
std::uint32_t U32(const std::uint8_t* p) {
  return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
         (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}
bool Is(const std::uint8_t* p, const char* id) { return std::memcmp(p, id, 4) == 0; }

struct Format {
  std::uint16_t tag = 0;  // PCM or float once resolved
  int channels = 0;
  int frequency = 0;
  int bits = 0;
  int blockAlign = 0;
};

bool ReadFormat(const std::uint8_t* body, std::uint32_t size, Format& f, std::string& error) {
  if (size < 16) {
    error = "the fmt chunk is too short";
    return false;
  }
  f.tag = U16(body);
  f.channels = U16(body + 2);
  const std::uint32_t rate = U32(body + 4);
  f.blockAlign = U16(body + 12);
  f.bits = U16(body + 14);
  if (f.tag == kTagExtensible) {
    // The extension's 22 bytes follow the 16 basic ones and their own 2-byte size field, which
    // makes 40.
    if (size < 40 || U16(body + 16) < 22) {
      error = "the extensible fmt chunk is too short";
      return false;
    }
    const std::uint8_t* guid = body + 24;
    // The GUID's first two bytes hold the real format tag and the other 14 are fixed. Once they
    // match, the tag replaces the extensible one, so the later checks and Sample see only PCM or
    // float.
    if (std::memcmp(guid + 2, kGuidTail, sizeof kGuidTail) != 0) {
      error = "unknown sub-format";
      return false;
    }
    f.tag = U16(guid);
  }
  if (f.tag != kTagPcm && f.tag != kTagFloat) {
    error = "unsupported format tag " + std::to_string(f.tag);
    return false;
  }
  if (f.channels < 1 || f.channels > 2) {
    error = std::to_string(f.channels) + " channels (1 or 2 are supported)";
    return false;
  }
  if (rate < 1 || rate > static_cast<std::uint32_t>(AudioClip::kMaxFrequency)) {
    error = "sample rate " + std::to_string(rate) + " is out of range";
    return false;
  }
  f.frequency = static_cast<int>(rate);
  const bool bitsOk = f.tag == kTagFloat ? f.bits == 32 : (f.bits == 8 || f.bits == 16 || f.bits == 24 || f.bits == 32);
  if (!bitsOk) {
    error = std::to_string(f.bits) + "-bit samples are not supported for this format";
    return false;
  }
  // Two channels of 16 bits must give 4. The match also rules out a zero alignment, by which Parse
  // later divides.
  if (f.blockAlign != f.channels * f.bits / 8) {
    error = "the block alignment does not match the channels and sample size";
    return false;
  }
  return true;
}

// Reads one sample of one channel and scales it by the size of the negative extreme, so integer
// PCM lands in [-1, 1). Float samples are passed on unscaled and may exceed that range.
float Sample(const std::uint8_t* p, const Format& f) {
  switch (f.bits) {
    case 8:
      // 8-bit samples are unsigned around 128: 0 gives -1, 128 gives 0 and 255 gives about 0.992.
      return (static_cast<float>(p[0]) - 128.0f) / 128.0f;
    case 16:
      return static_cast<float>(static_cast<std::int16_t>(U16(p))) / 32768.0f;
    case 24: {
      std::int32_t v =
          static_cast<std::int32_t>(static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
                                    (static_cast<std::uint32_t>(p[2]) << 16));
      // Extends the sign from bit 23: 0xFFFFFF is 16,777,215, and taking away 16,777,216 gives -1.
      if ((v & 0x800000) != 0) v -= 0x1000000;
      return static_cast<float>(v) / 8388608.0f;
    }
    // ReadFormat lets only 32-bit samples get this far, either float or signed PCM.
    default: {
      const std::uint32_t raw = U32(p);
      if (f.tag == kTagFloat) {
        float v;
        std::memcpy(&v, &raw, sizeof v);
        return std::isfinite(v) ? v : 0.0f;  // one bad sample must not poison the whole mix
      }
      return static_cast<float>(static_cast<double>(static_cast<std::int32_t>(raw)) / 2147483648.0);
    }
  }
}

}  // namespace

std::optional<WavReader::Data> WavReader::Parse(std::span<const std::uint8_t> bytes, std::string& error) {
  if (bytes.size() < 12 || !Is(bytes.data(), "RIFF") || !Is(bytes.data() + 8, "WAVE")) {
    error = "not a RIFF/WAVE file";
    return std::nullopt;
  }
  Format format;
  bool haveFormat = false;
  const std::uint8_t* data = nullptr;
  std::size_t dataSize = 0;
  std::size_t at = 12;
  // Fewer than 8 bytes left cannot hold a chunk header, so such a tail is ignored.
  while (at + 8 <= bytes.size()) {
    const std::uint8_t* header = bytes.data() + at;
    const std::uint32_t size = U32(header + 4);
    const std::size_t bodyAt = at + 8;
    const std::size_t left = bytes.size() - bodyAt;
    // Compared with the bytes left rather than by adding to the offset, so a huge size cannot
    // overflow the sum. Past this check the chunk body lies wholly within the input.
    if (size > left) {
      error = Is(header, "data") ? "the data chunk is truncated" : "a chunk runs past the end of the file";
      return std::nullopt;
    }
    if (Is(header, "fmt ")) {
      if (!ReadFormat(bytes.data() + bodyAt, size, format, error)) return std::nullopt;
      haveFormat = true;
    } else if (Is(header, "data") && data == nullptr) {
      // The first data chunk wins and later ones are passed over. The pointer refers to the
      // caller's bytes, which are copied out below.
      data = bytes.data() + bodyAt;
      dataSize = size;
    }
    // A 5-byte body moves on by 6. If the pad byte is absent at the end of the file, the offset
    // lands one past the end and the loop simply stops.
    at = bodyAt + size + (size & 1u);  // chunks are padded to an even size
  }
  if (!haveFormat) {
    error = "the fmt chunk is missing";
    return std::nullopt;
  }
  if (data == nullptr) {
    error = "the data chunk is missing";
    return std::nullopt;
  }
  Data out;
  out.channels = format.channels;
  out.frequency = format.frequency;
  // The division drops an incomplete last frame: 10 bytes at 4 per frame give 2 frames. An empty
  // data chunk gives no samples and is not an error here.
  const std::size_t frames = dataSize / static_cast<std::size_t>(format.blockAlign);
  const std::size_t sampleBytes = static_cast<std::size_t>(format.bits / 8);
  out.samples.resize(frames * static_cast<std::size_t>(format.channels));
  // Channels are already interleaved in the file, so stepping one sample at a time keeps their
  // order.
  for (std::size_t i = 0; i < out.samples.size(); ++i) out.samples[i] = Sample(data + i * sampleBytes, format);
  return out;
}

AudioClip* WavReader::Load(const std::string& name, std::span<const std::uint8_t> bytes) {
  std::string error;
  std::optional<Data> parsed = Parse(bytes, error);
  if (!parsed) {
    engine::Log::Error("WAV '" + name + "' was not loaded: " + error);
    return nullptr;
  }
  return AudioClip::CreatePcm(name, parsed->channels, parsed->frequency, std::move(parsed->samples));
}

}  // namespace audio
