#pragma once
// The networked functions of one behaviour class: name, kind, argument codec and body. Only listed
// functions exist on the wire. A function's id is StableHash16(class name + "." + name); ids must be
// distinct within the class, which the table checks when it is built (at first use).
//
//   static const net::NetFunctionTable& Table() {
//     static const net::NetFunctionTable table(u"PlayerController", {
//         net::Command(u"CmdSetReady", &PlayerController::UserCmdSetReady),
//         net::Remote(u"RpcGiant", &PlayerController::UserRpcGiant)});
//     return table;
//   }
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "platform/net/codec/NetCodec.h"
#include "platform/net/codec/StableHash16.h"

namespace net {

class NetBehaviour;

enum class NetFunctionKind : std::uint8_t { Command, Remote, Targeted };

struct NetFunction {
  std::u16string name;
  std::string nameText;
  std::uint16_t id = 0;
  NetFunctionKind kind = NetFunctionKind::Command;
  // typeid(std::tuple<Args...>) of the body's parameters, to check the stubs.
  const std::type_info* argumentTypes = nullptr;
  // Reads the arguments exactly, then runs the side guard and the body; false when they do not read.
  std::function<bool(NetBehaviour& target, NetReader& arguments)> invoke;
};

class NetFunctionTable {
 public:
  // Throws engine::Error when two functions share an id.
  NetFunctionTable(std::u16string_view className, std::initializer_list<NetFunction> functions);

  const NetFunction* Find(std::uint16_t id) const;
  const std::u16string& ClassName() const { return className_; }
  const std::vector<NetFunction>& Functions() const { return functions_; }

 private:
  std::u16string className_;
  std::vector<NetFunction> functions_;
};

namespace detail {

bool RunSideGuard(NetBehaviour& target, NetFunctionKind kind, const std::string& name);
std::string FunctionNameText(std::u16string_view name);

template <class D, class... Args>
NetFunction MakeFunction(NetFunctionKind kind, std::u16string_view name, void (D::*body)(Args...)) {
  NetFunction f;
  f.name = std::u16string(name);
  f.nameText = FunctionNameText(name);
  f.kind = kind;
  f.argumentTypes = &typeid(std::tuple<std::decay_t<Args>...>);
  f.invoke = [body, kind, nameText = f.nameText](NetBehaviour& target, NetReader& reader) {
    std::tuple<std::decay_t<Args>...> args;
    const bool ok = std::apply(
        [&](auto&... a) { return (true && ... && NetCodec<std::decay_t<decltype(a)>>::Read(reader, a)); }, args);
    if (!ok || !reader.AtEnd()) return false;
    if (!RunSideGuard(target, kind, nameText)) return true;
    std::apply([&](auto&... a) { (static_cast<D&>(target).*body)(a...); }, args);
    return true;
  };
  return f;
}

}  // namespace detail

// A command: the owner's client asks the server to run it.
template <class D, class... Args>
NetFunction Command(std::u16string_view name, void (D::*body)(Args...)) {
  return detail::MakeFunction(NetFunctionKind::Command, name, body);
}
// A remote call: the server runs it on every ready peer.
template <class D, class... Args>
NetFunction Remote(std::u16string_view name, void (D::*body)(Args...)) {
  return detail::MakeFunction(NetFunctionKind::Remote, name, body);
}
// A targeted call: the server runs it on the owner's peer only.
template <class D, class... Args>
NetFunction Targeted(std::u16string_view name, void (D::*body)(Args...)) {
  return detail::MakeFunction(NetFunctionKind::Targeted, name, body);
}

}  // namespace net
