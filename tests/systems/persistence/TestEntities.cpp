/*
 * Defines the static Derived::shared once, with its start value 5.
 */
#include "tests/systems/persistence/TestEntities.h"

namespace mappertest {

std::int32_t Derived::shared = 5;

}  // namespace mappertest
