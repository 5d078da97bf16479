#pragma once
// Cuts a TCP byte stream into frames: a uint32 little-endian length from 1 to 16,384, then that many
// bytes. A bad length breaks the stream for good, since a stream cannot resync.
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace net {

class TcpFrameReader {
 public:
  static constexpr std::size_t kMaxFrame = 16384;
  enum class Result { Ok, BadLength };

  // onFrame(span) for every frame completed by `bytes`, in order; the span is valid during the call,
  // which must not feed or reset this reader.
  template <class Fn>
  Result Feed(std::span<const std::uint8_t> bytes, Fn&& onFrame) {
    if (broken_) return Result::BadLength;
    pending_.insert(pending_.end(), bytes.begin(), bytes.end());
    std::size_t at = 0;
    while (pending_.size() - at >= 4) {
      const std::uint32_t length = static_cast<std::uint32_t>(pending_[at]) |
                                   (static_cast<std::uint32_t>(pending_[at + 1]) << 8) |
                                   (static_cast<std::uint32_t>(pending_[at + 2]) << 16) |
                                   (static_cast<std::uint32_t>(pending_[at + 3]) << 24);
      if (length == 0 || length > kMaxFrame) {
        broken_ = true;
        pending_.clear();
        return Result::BadLength;
      }
      if (pending_.size() - at - 4 < length) break;
      onFrame(std::span<const std::uint8_t>(pending_.data() + at + 4, length));
      at += 4 + length;
    }
    pending_.erase(pending_.begin(), pending_.begin() + static_cast<std::ptrdiff_t>(at));
    return Result::Ok;
  }

  // The frame header of `length` bytes.
  static void AppendHeader(std::vector<std::uint8_t>& out, std::uint32_t length);
  bool Broken() const { return broken_; }
  std::size_t Buffered() const { return pending_.size(); }
  void Reset() {
    pending_.clear();
    broken_ = false;
  }

 private:
  std::vector<std::uint8_t> pending_;
  bool broken_ = false;
};

}  // namespace net
