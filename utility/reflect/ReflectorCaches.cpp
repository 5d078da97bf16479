/*
 * Holds three process-wide slots, each starting with its default cache. A getter hands out a
 * shared pointer, so a cache replaced during a look-up lives until that caller lets go of it.
 * Replacing swaps the whole cache; entries of the old one are not carried over.
 */
#include "utility/reflect/ReflectorCaches.h"

#include "utility/reflect/FieldAccessorCache.h"
#include "utility/reflect/MethodInvokerCache.h"
#include "utility/reflect/PropertyAccessorCache.h"
#include "utility/reflect/Replaceable.h"

namespace utility {
namespace {

using MethodCache = IReflactorCache<MethodKey, IMethodInvoker>;
using MemberCache = IReflactorCache<MemberKey, IAccessor>;

// The local static is built on first use, once even when threads race for it.
Replaceable<MethodCache>& MethodSlot() {
  static Replaceable<MethodCache> slot(std::make_shared<utility::MethodInvokerCache>());
  return slot;
}
Replaceable<MemberCache>& PropertySlot() {
  static Replaceable<MemberCache> slot(std::make_shared<utility::PropertyAccessorCache>());
  return slot;
}
// Same type as PropertySlot but a separate slot, so replacing one leaves the other alone.
Replaceable<MemberCache>& FieldSlot() {
  static Replaceable<MemberCache> slot(std::make_shared<utility::FieldAccessorCache>());
  return slot;
}

}  // namespace

std::shared_ptr<MethodCache> ReflectorCaches::MethodInvokerCache() { return MethodSlot().Get(); }
// Must not be given null: ReflectionUtility calls through the stored cache without a check.
void ReflectorCaches::SetMethodInvokerCache(std::shared_ptr<MethodCache> cache) { MethodSlot().Set(std::move(cache)); }
std::shared_ptr<MemberCache> ReflectorCaches::PropertyAccessorCache() { return PropertySlot().Get(); }
void ReflectorCaches::SetPropertyAccessorCache(std::shared_ptr<MemberCache> cache) {
  PropertySlot().Set(std::move(cache));
}
std::shared_ptr<MemberCache> ReflectorCaches::FieldAccessorCache() { return FieldSlot().Get(); }
void ReflectorCaches::SetFieldAccessorCache(std::shared_ptr<MemberCache> cache) { FieldSlot().Set(std::move(cache)); }

}  // namespace utility
