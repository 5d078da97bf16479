/*
 * Typed access to the argument's variant, whose alternative index doubles as its Kind. The
 * accessors go through As, and Describe switches on the kind first, so the accessor it picks
 * always matches. The order of Kind and of the variant's alternatives must therefore stay the
 * same.
 */
#include "platform/native/NativeArg.h"

#include "platform/engine/core/Error.h"
#include "platform/native/NativeProxy.h"

namespace native {
namespace {

const char* KindName(NativeArg::Kind kind) {
  switch (kind) {
    case NativeArg::Kind::Int:
      return "int";
    case NativeArg::Kind::Bool:
      return "bool";
    case NativeArg::Kind::Text:
      return "text";
    case NativeArg::Kind::Proxy:
      return "proxy";
  }
  return "?";
}

// T alone decides the check; wanted only words the error, so callers must pass the matching pair.
// Text() on an int throws "Native argument is a int, not a text".
template <class T>
const T& As(const std::variant<std::int32_t, bool, std::string, std::shared_ptr<NativeProxy>>& value,
            NativeArg::Kind wanted) {
  if (const T* v = std::get_if<T>(&value)) return *v;
  throw engine::Error(std::string("Native argument is a ") + KindName(static_cast<NativeArg::Kind>(value.index())) +
                      ", not a " + KindName(wanted));
}

}  // namespace

std::int32_t NativeArg::Int() const { return As<std::int32_t>(value_, Kind::Int); }
bool NativeArg::Bool() const { return As<bool>(value_, Kind::Bool); }
const std::string& NativeArg::Text() const { return As<std::string>(value_, Kind::Text); }
const std::shared_ptr<NativeProxy>& NativeArg::Proxy() const {
  return As<std::shared_ptr<NativeProxy>>(value_, Kind::Proxy);
}

std::string NativeArg::Describe() const {
  switch (GetKind()) {
    case Kind::Int:
      return std::to_string(Int());
    case Kind::Bool:
      return Bool() ? "true" : "false";
    case Kind::Text:
      return "\"" + Text() + "\"";
    case Kind::Proxy:
      // A null pointer still has kind Proxy, so it is tested before its name is read.
      return "proxy(" + (Proxy() ? Proxy()->InterfaceName() : std::string("null")) + ")";
  }
  return {};
}

}  // namespace native
