/*
 * Builds the entry for a message sent on one connection in the world's entry scratch, id first and
 * payload after, and passes it back to the world for sending. The connection also keeps the list
 * of objects it owns.
 */
#include "platform/net/session/NetConnection.h"

#include "platform/engine/core/Log.h"
#include "platform/net/codec/Utf8.h"
#include "platform/net/object/NetIdentity.h"
#include "platform/net/session/NetWorld.h"

namespace net {

NetConnection::NetConnection(int id, NetWorld* world, Side side, bool local)
    : connectionId(id), world_(world), side_(side), local_(local) {}

NetWriter* NetConnection::BeginEntry(std::uint16_t id) {
  if (world_ == nullptr) return nullptr;
  // The scratch belongs to the whole world and is cleared here, so an entry must be sent before
  // the next one is begun.
  NetWriter& writer = world_->EntryScratch();
  writer.Clear();
  writer.WriteU16(id);
  return &writer;
}

bool NetConnection::Unwritable(std::u16string_view name) {
  engine::Log::Error("Message " + NameText(name) + " cannot be written (a refused string or block)");
  return false;
}

bool NetConnection::SendEntry(std::span<const std::uint8_t> entry, int channel, std::u16string_view name) {
  if (world_ == nullptr) return false;
  return world_->SendEntry(*this, entry, channel, name);
}

void NetConnection::AddOwned(NetIdentity& object) {
  for (const auto& ref : owned_) {
    if (ref.Get() == &object) return;
  }
  owned_.emplace_back(&object);
}

void NetConnection::RemoveOwned(NetIdentity& object) {
  // Refs that have become empty are swept out in the same pass.
  std::erase_if(owned_, [&](const engine::Ref<NetIdentity>& ref) { return ref.Get() == &object || !ref; });
}

}  // namespace net
