/*
 * Holds the current factory for method invokers, property accessors and field accessors, each in
 * its own slot that starts with a default. A cache such as FieldAccessorCache asks for the factory
 * at each creation, so a replacement takes effect from the next new entry on.
 */
#include "utility/reflect/CacheFactories.h"

#include "utility/reflect/FieldAccessorFactory.h"
#include "utility/reflect/MethodInvokerFactory.h"
#include "utility/reflect/PropertyAccessorFactory.h"
#include "utility/reflect/Replaceable.h"

namespace utility {
namespace {

using MethodFactory = ICacheFactory<MethodKey, IMethodInvoker>;
using MemberFactory = ICacheFactory<MemberKey, IAccessor>;

// A local static is built on first use, so the slot is ready even when called during the start-up
// of other static objects.
Replaceable<MethodFactory>& MethodSlot() {
  static Replaceable<MethodFactory> slot(std::make_shared<utility::MethodInvokerFactory>());
  return slot;
}
Replaceable<MemberFactory>& PropertySlot() {
  static Replaceable<MemberFactory> slot(std::make_shared<utility::PropertyAccessorFactory>());
  return slot;
}
// Same type as the property slot but a separate object: replacing one factory leaves the other in
// place.
Replaceable<MemberFactory>& FieldSlot() {
  static Replaceable<MemberFactory> slot(std::make_shared<utility::FieldAccessorFactory>());
  return slot;
}

}  // namespace

std::shared_ptr<MethodFactory> CacheFactories::MethodInvokerFactory() { return MethodSlot().Get(); }
void CacheFactories::SetMethodInvokerFactory(std::shared_ptr<MethodFactory> factory) {
  MethodSlot().Set(std::move(factory));
}
std::shared_ptr<MemberFactory> CacheFactories::PropertyAccessorFactory() { return PropertySlot().Get(); }
void CacheFactories::SetPropertyAccessorFactory(std::shared_ptr<MemberFactory> factory) {
  PropertySlot().Set(std::move(factory));
}
std::shared_ptr<MemberFactory> CacheFactories::FieldAccessorFactory() { return FieldSlot().Get(); }
void CacheFactories::SetFieldAccessorFactory(std::shared_ptr<MemberFactory> factory) {
  FieldSlot().Set(std::move(factory));
}

}  // namespace utility
