#pragma once
// One connection as the layer sees it: on the server, a peer (0 is the host's own client); on a
// client, its link to the server. Messages sent on it are batched per channel and sent in the late
// update; those of connection 0 are queued and delivered at the next early update, except spawns: the
// host's client shares the server's objects and takes them inside the spawn call.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/core/Ref.h"
#include "platform/net/message/NetBatcher.h"
#include "platform/net/message/NetMessage.h"

namespace net {

class NetIdentity;
class NetWorld;

class NetConnection {
 public:
  enum class Side { Server, Client };

  NetConnection(int id, NetWorld* world, Side side, bool local);
  NetConnection(const NetConnection&) = delete;
  NetConnection& operator=(const NetConnection&) = delete;

  int connectionId;
  // From acceptance on.
  bool isAuthenticated = false;
  bool isReady = false;
  // Server side: the connection's player.
  engine::Ref<NetIdentity> identity;
  // ServerGetClientAddress of the transport.
  std::string address;

  bool IsLocal() const { return local_; }
  Side GetSide() const { return side_; }
  // Server side: the objects this connection owns, its player included.
  const std::vector<engine::Ref<NetIdentity>>& OwnedObjects() const { return owned_; }
  // Server side: the ms the host adds to this peer's pose sample times when it relays them (fixed at
  // its first sample), none before.
  std::optional<std::uint32_t> RelayClockShift() const { return relayClockShift_; }

  // False (with a logged error) when the message cannot be written or framed; nothing partial goes out.
  template <NetMessage T>
  bool Send(const T& message, int channel = 0) {
    NetWriter* writer = BeginEntry(T::kId);
    if (writer == nullptr) return false;
    if (!message.Write(*writer) || writer->Failed()) return Unwritable(T::kName);
    return SendEntry(writer->Data(), channel, T::kName);
  }
  // An entry (id + payload) already written.
  bool SendEntry(std::span<const std::uint8_t> entry, int channel, std::u16string_view name);

 private:
  friend class NetWorld;
  friend class NetServer;
  friend class NetClient;

  NetWriter* BeginEntry(std::uint16_t id);
  bool Unwritable(std::u16string_view name);
  void AddOwned(NetIdentity& object);
  void RemoveOwned(NetIdentity& object);

  NetWorld* world_;
  Side side_;
  bool local_;
  bool retired_ = false;
  // Being closed by the server: its data is no longer read.
  bool closing_ = false;
  NetBatcher batches_[2];
  // Server side: what the host adds to this peer's sample times when it relays them.
  std::optional<std::uint32_t> relayClockShift_;
  std::vector<engine::Ref<NetIdentity>> owned_;
};

}  // namespace net
