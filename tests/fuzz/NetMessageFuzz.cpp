// Every message reader, game and layer, over arbitrary entries (id + payload). An accepted message
// must encode back to the same bytes, except that a negative array count comes back as -1. A pose batch
// is quantised instead: what it decodes to encodes again (unless a position is not finite) and reads
// back within the wire's steps.
#include <cstddef>
#include <cstdint>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <span>
#include <vector>

#include "gameplay/ChangeSkinMessage.h"
#include "gameplay/CleanUpMessage.h"
#include "gameplay/CreatePlayerMessage.h"
#include "gameplay/CurrentModeMessage.h"
#include "gameplay/GameCompleteMessage.h"
#include "gameplay/GameLeaveMessage.h"
#include "gameplay/GameStartMessage.h"
#include "gameplay/GenerateItemMessage.h"
#include "gameplay/HitGroundMessage.h"
#include "gameplay/PlayerChangedMessage.h"
#include "gameplay/PlayerCountTextMessage.h"
#include "gameplay/ScoreMessage.h"
#include "gameplay/WishModeMessage.h"
#include "platform/net/message/NetClientReady.h"
#include "platform/net/message/NetInvokeCommand.h"
#include "platform/net/message/NetInvokeRemote.h"
#include "platform/net/message/NetObjectState.h"
#include "platform/net/message/NetPoseBatch.h"
#include "platform/net/message/NetRemoveObject.h"
#include "platform/net/message/NetSpawnObject.h"

namespace {

// The only difference allowed: a null array read from a negative count, written back as -1.
bool SameButNullCount(std::span<const std::uint8_t> in, std::span<const std::uint8_t> out, bool hasTrailingArray) {
  if (in.size() != out.size()) return false;
  if (std::memcmp(in.data(), out.data(), in.size()) == 0) return true;
  if (!hasTrailingArray || in.size() < 4) return false;
  // A null array writes no elements, so its count is the last four bytes of the entry. For a
  // 20-byte entry the count starts at 16 and the 16 bytes before it must match exactly. An entry
  // that has elements ends in the last element instead, where only a plain match passes unless
  // those bytes look like a negative count that came back as -1.
  const std::size_t at = in.size() - 4;
  if (std::memcmp(in.data(), out.data(), at) != 0) return false;
  // The count is little-endian, so its sign bit is in the fourth byte. A count of -2 arrives as fe
  // ff ff ff and must go out as ff ff ff ff.
  const bool negative = (in[at + 3] & 0x80) != 0;
  const bool minusOne = out[at] == 0xff && out[at + 1] == 0xff && out[at + 2] == 0xff && out[at + 3] == 0xff;
  return negative && minusOne;
}

// The result says whether the id belonged to T, not whether the message was accepted. A refused
// payload therefore still returns true and ends the chain of calls at the entry point.
template <class T>
bool Try(std::span<const std::uint8_t> entry, bool hasTrailingArray = false) {
  // The size test must come first, because the id is built from two bytes, low byte first: 9a b8
  // gives 0xb89a.
  if (entry.size() < 2 || (entry[0] | (entry[1] << 8)) != T::kId) return false;
  net::NetReader reader(entry.subspan(2));
  std::optional<T> message = T::Read(reader);
  // Leftover bytes count as a refusal here, since a message that ignores its tail could not encode
  // back to the whole entry.
  if (!message || !reader.AtEnd()) return true;
  net::NetWriter writer;
  writer.WriteU16(T::kId);
  // Whatever Read accepts, Write must be able to send. The trap ends the process, which is how the
  // fuzzer learns of a failure.
  if (!message->Write(writer)) __builtin_trap();
  if (!SameButNullCount(entry, writer.Data(), hasTrailingArray)) __builtin_trap();
  return true;
}

bool Near(engine::Vec3 a, engine::Vec3 b, float tolerance) {
  return std::fabs(a.x - b.x) <= tolerance && std::fabs(a.y - b.y) <= tolerance && std::fabs(a.z - b.z) <= tolerance;
}

bool TryPoseBatch(std::span<const std::uint8_t> entry) {
  using net::NetPoseBatch;
  if (entry.size() < 2 || (entry[0] | (entry[1] << 8)) != NetPoseBatch::kId) return false;
  net::NetReader reader(entry.subspan(2));
  std::optional<NetPoseBatch> batch = NetPoseBatch::Read(reader);
  if (!batch || !reader.AtEnd()) return true;
  for (const net::NetPositionSync& s : batch->samples) {
    if (!std::isfinite(s.position.x) || !std::isfinite(s.position.y) || !std::isfinite(s.position.z)) return true;
    if (std::fabs(engine::Quat::Dot(s.rotation, s.rotation) - 1.0f) > 1e-4f) __builtin_trap();
  }
  net::NetWriter writer;
  if (!batch->Write(writer)) __builtin_trap();
  net::NetReader again(writer.Data());
  std::optional<NetPoseBatch> back = NetPoseBatch::Read(again);
  if (!back || !again.AtEnd() || back->samples.size() != batch->samples.size()) __builtin_trap();
  for (std::size_t i = 0; i < back->samples.size(); ++i) {
    const net::NetPositionSync& a = batch->samples[i];
    const net::NetPositionSync& b = back->samples[i];
    const float cm = 0.0051f + 1e-6f * std::max({std::fabs(a.position.x), std::fabs(a.position.y), std::fabs(a.position.z)});
    if (a.networkId != b.networkId || a.timeMs != b.timeMs || a.teleport != b.teleport) __builtin_trap();
    if (!Near(a.position, b.position, cm) || engine::Quat::Angle(a.rotation, b.rotation) > 0.2f) __builtin_trap();
    if (!Near(a.velocity, b.velocity, 2.0f)) __builtin_trap();
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::span<const std::uint8_t> entry(data, size);
  Try<gameplay::CreatePlayerMessage>(entry, true) || Try<gameplay::GameStartMessage>(entry) ||
      Try<gameplay::GameLeaveMessage>(entry) || Try<gameplay::GameCompleteMessage>(entry) ||
      Try<gameplay::CleanUpMessage>(entry) || Try<gameplay::ScoreMessage>(entry) ||
      Try<gameplay::HitGroundMessage>(entry) || Try<gameplay::ChangeSkinMessage>(entry) ||
      Try<gameplay::PlayerChangedMessage>(entry) || Try<gameplay::CurrentModeMessage>(entry) ||
      Try<gameplay::WishModeMessage>(entry) || Try<gameplay::GenerateItemMessage>(entry) ||
      Try<gameplay::PlayerCountTextMessage>(entry) || Try<net::NetClientReady>(entry) ||
      Try<net::NetSpawnObject>(entry) || Try<net::NetRemoveObject>(entry) || Try<net::NetObjectState>(entry) ||
      Try<net::NetInvokeCommand>(entry) || Try<net::NetInvokeRemote>(entry) || TryPoseBatch(entry);
  return 0;
}
