/*
 * Fills in each listed function's id when the table is built, looks functions up by that id, and
 * routes an incoming call to the target's guard for its kind. A template in the header builds each
 * entry's invoke, which calls the routing here between reading the arguments and running the body.
 */
#include "platform/net/object/NetFunctionTable.h"

#include "platform/engine/core/Error.h"
#include "platform/net/codec/Utf8.h"
#include "platform/net/object/NetBehaviour.h"

namespace net {

NetFunctionTable::NetFunctionTable(std::u16string_view className, std::initializer_list<NetFunction> functions)
    : className_(className), functions_(functions) {
  for (std::size_t i = 0; i < functions_.size(); ++i) {
    functions_[i].id = StableHash16(className_, functions_[i].name);
    // Compares with the earlier entries only, whose ids are already computed; with three functions
    // the pairs are 1-0, 2-0 and 2-1.
    for (std::size_t j = 0; j < i; ++j) {
      if (functions_[j].id == functions_[i].id) {
        throw engine::Error("Networked functions " + functions_[j].nameText + " and " + functions_[i].nameText +
                            " of " + NameText(className_) + " have the same id");
      }
    }
  }
}

const NetFunction* NetFunctionTable::Find(std::uint16_t id) const {
  for (const NetFunction& f : functions_) {
    if (f.id == id) return &f;
  }
  return nullptr;
}

namespace detail {

std::string FunctionNameText(std::u16string_view name) { return NameText(name); }

bool RunSideGuard(NetBehaviour& target, NetFunctionKind kind, const std::string& name) {
  switch (kind) {
    case NetFunctionKind::Command:
      return target.GuardCommand(name);
    case NetFunctionKind::Remote:
      return target.GuardRpc(name);
    case NetFunctionKind::Targeted:
      return target.GuardTargetRpc(name);
  }
  // A kind outside the enum counts as refused, so the body does not run.
  return false;
}

}  // namespace detail
}  // namespace net
