#pragma once
// Plain class names (no namespace, no template arguments' namespaces) for every text that names a type.
#include <string>
#include <typeinfo>

namespace engine {

std::string PlainTypeName(const std::type_info& type);
std::string FullTypeName(const std::type_info& type);

template <class T>
std::string PlainTypeName() {
  return PlainTypeName(typeid(T));
}

}  // namespace engine
