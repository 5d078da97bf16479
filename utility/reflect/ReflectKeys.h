#pragma once
// The keys of the reflection caches: the registry's descriptors, which live as long as the registry.
#include "platform/engine/core/HandlerInfo.h"
#include "platform/engine/core/PropertyInfo.h"

namespace utility {

using MethodKey = const engine::HandlerInfo*;
using MemberKey = const engine::PropertyInfo*;

}  // namespace utility
