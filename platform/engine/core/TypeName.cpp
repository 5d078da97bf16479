/*
 * Turns a type_info into readable text: the demangled full name, or that name without its leading
 * namespaces.
 */
#include "platform/engine/core/TypeName.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

namespace engine {

std::string FullTypeName(const std::type_info& type) {
  int status = 0;
  // The demangler allocates its result with malloc, hence std::free as the deleter.
  std::unique_ptr<char, void (*)(void*)> demangled(
      abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
  return status == 0 && demangled ? std::string(demangled.get()) : std::string(type.name());
}

std::string PlainTypeName(const std::type_info& type) {
  std::string full = FullTypeName(type);
  // Drop the namespaces of the outer name only: "a::b::C<x::Y>" gives "C<x::Y>".
  std::size_t depth = 0;
  // Ends up just past the last "::" outside brackets: for "a::b::C<x::Y>" it moves to 3, then to
  // 6, and the "::" inside <> is skipped because depth is 1.
  std::size_t start = 0;
  for (std::size_t i = 0; i < full.size(); ++i) {
    char c = full[i];
    if (c == '<' || c == '(') {
      ++depth;
    } else if (c == '>' || c == ')') {
      if (depth > 0) --depth;
    } else if (depth == 0 && c == ':' && i + 1 < full.size() && full[i + 1] == ':') {
      start = i + 2;
      ++i;
    }
  }
  return full.substr(start);
}

}  // namespace engine
