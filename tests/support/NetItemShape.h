#pragma once
// A small networked arena item of the tests: a value, a list of numbers, a command and a remote call.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/net/codec/StableHash16.h"
#include "platform/net/object/NetBehaviour.h"
#include "platform/net/object/NetFunctionTable.h"
#include "platform/net/object/Synced.h"
#include "platform/net/object/SyncedList.h"

namespace testsupport {

class NetItemShape : public engine::Cloneable<NetItemShape, net::NetBehaviour> {
 public:
  static constexpr std::u16string_view kClass = u"NetItemShape";
  static constexpr std::uint16_t kCmdBump = net::StableHash16(kClass, u"CmdBump");
  static constexpr std::uint16_t kRpcPing = net::StableHash16(kClass, u"RpcPing");

  NetItemShape() = default;
  NetItemShape(const NetItemShape&) = default;

  net::SyncedList<std::int32_t> numbers{this};
  net::Synced<std::int32_t, 0> value{this};

  std::vector<std::string> calls;
  // Told of every body that runs here; set on a template, so every copy reports to the same place.
  std::function<void(NetItemShape& item, const std::string& call)> observer;

  static const net::NetFunctionTable& Table() {
    static const net::NetFunctionTable table(kClass, {net::Command(u"CmdBump", &NetItemShape::UserCmdBump),
                                                      net::Remote(u"RpcPing", &NetItemShape::UserRpcPing)});
    return table;
  }
  const net::NetFunctionTable* Functions() const override { return &Table(); }

  bool CmdBump(std::int32_t by) { return SendCommand(kCmdBump, by); }
  bool RpcPing(std::int32_t n) { return SendRpc(kRpcPing, n); }

 private:
  void Record(const std::string& call) {
    calls.push_back(call);
    if (observer) observer(*this, call);
  }
  void UserCmdBump(std::int32_t by) {
    Record("CmdBump(" + std::to_string(by) + ")");
    value = value.Get() + by;
  }
  void UserRpcPing(std::int32_t n) { Record("RpcPing(" + std::to_string(n) + ")"); }
};

}  // namespace testsupport
