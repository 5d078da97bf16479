/*
 * Routes a received entry to the handler stored for its id and returns the outcome as a
 * NetDispatch. Length, id and authentication are checked before the payload is read, so a refused
 * sender does not reach handler code.
 */
#include "platform/net/message/NetHandlerTable.h"

#include <exception>

#include "platform/engine/core/Error.h"
#include "platform/engine/core/Log.h"
#include "platform/net/codec/Utf8.h"
#include "platform/net/message/NetBatchReader.h"
#include "platform/net/session/NetConnection.h"

namespace net {

void NetHandlerTable::Set(std::uint16_t id, std::u16string_view name, Handler handler,
                          bool requireAuthentication) {
  handlers_[id] = Entry{NameText(name), std::move(handler), requireAuthentication};
}

NetDispatch NetHandlerTable::Dispatch(NetConnection& from, std::span<const std::uint8_t> entry) const {
  // subspan(2) below needs both id bytes. An entry of exactly two bytes passes with an empty
  // payload, as a message without fields has.
  if (entry.size() < 2) return NetDispatch::Rejected;
  auto it = handlers_.find(NetBatchReader::EntryId(entry));
  if (it == handlers_.end()) return NetDispatch::Unknown;
  if (it->second.requireAuthentication && !from.isAuthenticated) return NetDispatch::Unauthenticated;
  NetReader reader(entry.subspan(2));
  try {
    // False means the handler refused the payload, which the caller sees as Rejected.
    return it->second.handler(from, reader) ? NetDispatch::Handled : NetDispatch::Rejected;
  } catch (...) {
    engine::Log::Error("Exception in the handler of " + it->second.name + ": " +
                       engine::FullText(std::current_exception()));
    return NetDispatch::Handled;
  }
}

std::optional<std::string> NetHandlerTable::NameOf(std::uint16_t id) const {
  auto it = handlers_.find(id);
  if (it == handlers_.end()) return std::nullopt;
  return it->second.name;
}

}  // namespace net
