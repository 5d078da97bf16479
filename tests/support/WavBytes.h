/*
 * Collects chunks in one byte vector and puts the RIFF header in front only when Bytes is called.
 * Fmt and Data go through Chunk, and Chunk through ChunkDeclaring, which alone appends to that
 * vector, so chunks stand in call order. Bytes changes nothing, so more chunks can follow it.
 */
#pragma once
// Builds RIFF/WAVE files byte by byte for reader tests and fuzz seeds: any format tag, the extensible
// layout, extra chunks and deliberately broken sizes.
#include <cstdint>
#include <string>
#include <vector>

namespace testsupport {

class WavBytes {
 public:
  static constexpr std::uint16_t kPcm = 1;
  static constexpr std::uint16_t kFloat = 3;
  static constexpr std::uint16_t kExtensible = 0xFFFE;

  struct Format {
    std::uint16_t tag = kPcm;
    std::uint16_t channels = 1;
    std::uint32_t rate = 48000;
    std::uint16_t bits = 16;
    std::uint16_t subFormat = kPcm;  // for the extensible tag
  };

  WavBytes& Fmt(const Format& f) {
    std::vector<std::uint8_t> body;
    // Bytes per sample frame: two channels of 16 bits give 4, and at 48000 Hz a byte rate of
    // 192000.
    const auto align = static_cast<std::uint16_t>(f.channels * f.bits / 8);
    Put16(body, f.tag);
    Put16(body, f.channels);
    Put32(body, f.rate);
    Put32(body, f.rate * align);
    Put16(body, align);
    Put16(body, f.bits);
    if (f.tag == kExtensible) {
      // Size of what follows: 2 bytes of valid bits, 4 of speaker mask, 2 of subFormat and the
      // 14-byte tail.
      Put16(body, 22);
      Put16(body, f.bits);
      Put32(body, f.channels == 2 ? 3u : 4u);
      Put16(body, f.subFormat);
      const std::uint8_t tail[14] = {0x00, 0x00, 0x00, 0x00, 0x10, 0x00, 0x80,
                                     0x00, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71};
      body.insert(body.end(), tail, tail + 14);
    }
    return Chunk("fmt ", body);
  }
  WavBytes& Data(const std::vector<std::uint8_t>& samples) { return Chunk("data", samples); }
  // A chunk with its pad byte when its size is odd.
  WavBytes& Chunk(const std::string& id, const std::vector<std::uint8_t>& body) {
    return ChunkDeclaring(id, static_cast<std::uint32_t>(body.size()), body);
  }
  // A chunk that claims `declared` bytes whatever follows.
  WavBytes& ChunkDeclaring(const std::string& id, std::uint32_t declared, const std::vector<std::uint8_t>& body) {
    // The id is copied at its own length, so it must have four characters; hence the space in "fmt
    // ".
    chunks_.insert(chunks_.end(), id.begin(), id.end());
    Put32(chunks_, declared);
    chunks_.insert(chunks_.end(), body.begin(), body.end());
    // A wrong size gets no pad byte, so the broken chunk holds exactly the bytes given.
    if (body.size() % 2 == 1 && declared == body.size()) chunks_.push_back(0);
    return *this;
  }

  std::vector<std::uint8_t> Bytes() const {
    std::vector<std::uint8_t> out = {'R', 'I', 'F', 'F'};
    // Counts "WAVE" and the real chunk bytes but not the first 8 bytes, so it stays right even
    // when a chunk declares a false size.
    Put32(out, static_cast<std::uint32_t>(4 + chunks_.size()));
    out.insert(out.end(), {'W', 'A', 'V', 'E'});
    out.insert(out.end(), chunks_.begin(), chunks_.end());
    return out;
  }

  static void Put16(std::vector<std::uint8_t>& out, std::uint16_t v) {
    out.push_back(static_cast<std::uint8_t>(v & 0xFF));
    out.push_back(static_cast<std::uint8_t>(v >> 8));
  }
  static void Put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>((v >> (8 * i)) & 0xFF));
  }
  // Writes the low three bytes in two's complement: -1 gives FF FF FF, and the top byte is
  // dropped.
  static void Put24(std::vector<std::uint8_t>& out, std::int32_t v) {
    const auto u = static_cast<std::uint32_t>(v);
    for (int i = 0; i < 3; ++i) out.push_back(static_cast<std::uint8_t>((u >> (8 * i)) & 0xFF));
  }

 private:
  std::vector<std::uint8_t> chunks_;
};

}  // namespace testsupport
