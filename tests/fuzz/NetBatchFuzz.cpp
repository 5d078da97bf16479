// The batch reader and the dispatch of a server's or client's handler table over arbitrary packets,
// with counting handlers: every entry is handled at most once, and nothing runs past the packet.
#include <cstddef>
#include <cstdint>
#include <span>

#include "gameplay/CleanUpMessage.h"
#include "gameplay/CreatePlayerMessage.h"
#include "gameplay/CurrentModeMessage.h"
#include "gameplay/HitGroundMessage.h"
#include "gameplay/ScoreMessage.h"
#include "platform/engine/core/Log.h"
#include "platform/net/message/NetBatchReader.h"
#include "platform/net/message/NetClientReady.h"
#include "platform/net/message/NetHandlerTable.h"
#include "platform/net/message/NetInvokeCommand.h"
#include "platform/net/message/NetObjectState.h"
#include "platform/net/message/NetPoseBatch.h"
#include "platform/net/message/NetSpawnObject.h"
#include "platform/net/session/NetConnection.h"

namespace {

struct Counting {
  Counting() : from(1, nullptr, net::NetConnection::Side::Server, false) {
    from.isAuthenticated = true;
    Add<gameplay::CleanUpMessage>();
    Add<gameplay::CreatePlayerMessage>();
    Add<gameplay::CurrentModeMessage>();
    Add<gameplay::HitGroundMessage>();
    Add<gameplay::ScoreMessage>();
    Add<net::NetClientReady>();
    Add<net::NetSpawnObject>();
    Add<net::NetObjectState>();
    Add<net::NetInvokeCommand>();
    Add<net::NetPoseBatch>();
  }
  template <class T>
  void Add() {
    table.Set(T::kId, T::kName, net::NetHandlerTable::Typed<T>([this](net::NetConnection&, const T&) { ++handled; }), true);
  }
  net::NetConnection from;
  net::NetHandlerTable table;
  long long handled = 0;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static Counting* counting = [] {
    engine::Log::SetStderrEnabled(false);
    return new Counting();
  }();
  const std::span<const std::uint8_t> packet(data, size);
  long long entries = 0;
  std::size_t bytes = 0;
  const long long before = counting->handled;
  net::NetBatchReader::ForEachEntry(packet, [&](std::span<const std::uint8_t> entry) {
    ++entries;
    bytes += entry.size() + 2;
    if (entry.data() < packet.data() || entry.data() + entry.size() > packet.data() + packet.size()) __builtin_trap();
    counting->table.Dispatch(counting->from, entry);
  });
  // An entry is charged two bytes beyond its own length, so entries of 3 and 5 bytes need a packet
  // of at least 12. Handling fewer entries than were read is accepted.
  if (bytes > size || counting->handled - before > entries) __builtin_trap();
  return 0;
}
