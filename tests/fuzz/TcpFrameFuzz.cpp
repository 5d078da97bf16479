// The TCP frame reader over an arbitrary stream cut at arbitrary places: frames are 1 to 16,384 bytes,
// the same frames come out however the stream is cut, and a bad length stops it for good.
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "platform/net/transport/TcpFrameReader.h"

namespace {

std::vector<std::vector<std::uint8_t>> Frames(std::span<const std::uint8_t> stream, std::size_t step, bool& broken) {
  net::TcpFrameReader reader;
  std::vector<std::vector<std::uint8_t>> out;
  broken = false;
  for (std::size_t at = 0; at < stream.size(); at += step) {
    const auto chunk = stream.subspan(at, std::min(step, stream.size() - at));
    const auto result = reader.Feed(chunk, [&](std::span<const std::uint8_t> frame) {
      if (frame.empty() || frame.size() > net::TcpFrameReader::kMaxFrame) __builtin_trap();
      out.emplace_back(frame.begin(), frame.end());
    });
    if (result == net::TcpFrameReader::Result::BadLength) {
      broken = true;
      break;
    }
  }
  if (reader.Buffered() > net::TcpFrameReader::kMaxFrame + 4 + stream.size()) __builtin_trap();
  return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::size_t step = 1 + data[0] % 17;
  const std::span<const std::uint8_t> stream(data + 1, size - 1);
  bool brokenWhole = false;
  bool brokenCut = false;
  const auto whole = Frames(stream, stream.empty() ? 1 : stream.size(), brokenWhole);
  const auto cut = Frames(stream, step, brokenCut);
  if (whole != cut || brokenWhole != brokenCut) __builtin_trap();
  return 0;
}
