#include "platform/net/message/NetMessageTable.h"

#include <cstdio>

#include "platform/engine/core/Error.h"
#include "platform/net/codec/Utf8.h"
#include "platform/net/message/NetClientReady.h"
#include "platform/net/message/NetInvokeCommand.h"
#include "platform/net/message/NetInvokeRemote.h"
#include "platform/net/message/NetObjectState.h"
#include "platform/net/message/NetPoseBatch.h"
#include "platform/net/message/NetRemoveObject.h"
#include "platform/net/message/NetSpawnObject.h"
#include "platform/net/message/ReservedMessageIds.h"

namespace net {

NetMessageTable::NetMessageTable() {
  Add(NetClientReady::kId, NetClientReady::kName, true);
  Add(NetSpawnObject::kId, NetSpawnObject::kName, true);
  Add(NetRemoveObject::kId, NetRemoveObject::kName, true);
  Add(NetObjectState::kId, NetObjectState::kName, true);
  Add(NetInvokeCommand::kId, NetInvokeCommand::kName, true);
  Add(NetInvokeRemote::kId, NetInvokeRemote::kName, true);
  Add(NetPoseBatch::kId, NetPoseBatch::kName, true);
}

void NetMessageTable::Register(std::uint16_t id, std::u16string_view name) { Add(id, name, false); }

void NetMessageTable::Add(std::uint16_t id, std::u16string_view name, bool layer) {
  auto it = names_.find(id);
  if (it != names_.end()) {
    // Tested before the names are compared, so the game cannot register a layer id even under the
    // layer's own name.
    if (it->second.layer && !layer) {
      throw engine::Error("Message " + NameText(name) + " uses id " + Describe(id) +
                          ", which belongs to the network layer");
    }
    // Different names can hash to the same 16-bit id. Throwing leaves the first registration in
    // place.
    if (it->second.name != name) {
      throw engine::Error("Message " + NameText(name) + " has the id of " + NameText(it->second.name) +
                          " (" + Describe(id) + ")");
    }
    return;
  }
  // Covers a reserved id that the map does not hold; one already entered is caught above.
  if (!layer && IsReservedMessageId(id)) {
    throw engine::Error("Message " + NameText(name) + " uses a network layer id");
  }
  names_.emplace(id, Entry{std::u16string(name), layer});
}

std::optional<std::string> NetMessageTable::NameOf(std::uint16_t id) const {
  auto it = names_.find(id);
  if (it == names_.end()) return std::nullopt;
  return NameText(it->second.name);
}

std::string NetMessageTable::Describe(std::uint16_t id) const {
  if (auto name = NameOf(id)) return *name;
  // Four hex digits hold any 16-bit id, so "0x1acc" and its terminator take 7 of the 8 bytes.
  char text[8];
  std::snprintf(text, sizeof text, "0x%04x", static_cast<unsigned>(id));
  return text;
}

}  // namespace net
