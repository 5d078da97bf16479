#pragma once
// Message handlers of one side (server or client), keyed by message id. A handler sees a message only
// when its payload read whole and consumed the entry exactly.
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/net/message/NetMessage.h"

namespace net {

class NetConnection;

enum class NetDispatch { Handled, Unknown, Rejected, Unauthenticated };

class NetHandlerTable {
 public:
  // Reads the payload and acts; false when the payload is refused.
  using Handler = std::function<bool(NetConnection& from, NetReader& payload)>;

  // Replaces an earlier handler of the id.
  void Set(std::uint16_t id, std::u16string_view name, Handler handler, bool requireAuthentication);
  void Remove(std::uint16_t id) { handlers_.erase(id); }
  bool Contains(std::uint16_t id) const { return handlers_.count(id) != 0; }

  // `entry` is id + payload. An exception of the handler is logged and counts as handled: the peer
  // sent a valid message.
  NetDispatch Dispatch(NetConnection& from, std::span<const std::uint8_t> entry) const;
  // The registered name of an id, for log lines.
  std::optional<std::string> NameOf(std::uint16_t id) const;

  template <NetMessage T, class Fn>
  static Handler Typed(Fn fn) {
    return [fn = std::move(fn)](NetConnection& from, NetReader& reader) {
      std::optional<T> message = T::Read(reader);
      if (!message || !reader.AtEnd()) return false;
      fn(from, *message);
      return true;
    };
  }

 private:
  struct Entry {
    std::string name;
    Handler handler;
    bool requireAuthentication = true;
  };
  std::unordered_map<std::uint16_t, Entry> handlers_;
};

}  // namespace net
