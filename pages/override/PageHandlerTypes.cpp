#include "pages/override/PageHandlerTypes.h"

#include <mutex>
#include <set>

namespace pages {
namespace {

std::mutex gLock;

std::set<std::type_index>& Allowed() {
  static std::set<std::type_index> allowed;
  return allowed;
}

}  // namespace

void PageHandlerTypes::AllowAutoCreate(std::type_index type) {
  std::lock_guard<std::mutex> lock(gLock);
  Allowed().insert(type);
}

bool PageHandlerTypes::IsAutoCreateAllowed(std::type_index type) {
  std::lock_guard<std::mutex> lock(gLock);
  return Allowed().count(type) != 0;
}

}  // namespace pages
