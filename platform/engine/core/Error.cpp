/*
 * Turns a failure into log text; the pointer overload rethrows to learn the type, then uses the
 * reference overload.
 */
#include "platform/engine/core/Error.h"

#include <typeinfo>

#include "platform/engine/core/TypeName.h"

namespace engine {

std::string FullText(const std::exception& failure) {
  if (dynamic_cast<const Error*>(&failure) != nullptr) return failure.what();
  return PlainTypeName(typeid(failure)) + ": " + failure.what();
}

std::string FullText(std::exception_ptr failure) {
  // Tested first because rethrowing a null exception_ptr is undefined.
  if (!failure) return "unknown exception";
  try {
    std::rethrow_exception(failure);
  } catch (const std::exception& e) {
    return FullText(e);
  } catch (...) {
    return "unknown exception";
  }
}

}  // namespace engine
