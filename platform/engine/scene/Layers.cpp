/*
 * Keeps one process-wide table of 32 layer names behind a mutex, built on first use with slot 0
 * named "Default". Indexes outside 0 to 31 read as an empty name and are ignored when set.
 */
#include "platform/engine/scene/Layers.h"

#include <array>
#include <mutex>

namespace engine {
namespace {

struct LayerTable {
  std::mutex mutex;
  std::array<std::string, 32> names{};
  LayerTable() { names[0] = "Default"; }
};

LayerTable& Table() {
  static LayerTable table;
  return table;
}

}  // namespace

const std::string& Layers::Name(int layer) {
  static const std::string empty;
  if (layer < 0 || layer >= 32) return empty;
  LayerTable& t = Table();
  std::lock_guard lock(t.mutex);
  return t.names[static_cast<std::size_t>(layer)];
}

int Layers::FromName(const std::string& name) {
  // Unnamed slots hold empty strings, so an empty name would otherwise match one of them.
  if (name.empty()) return -1;
  LayerTable& t = Table();
  std::lock_guard lock(t.mutex);
  // Names need not be unique; the lowest matching index wins.
  for (std::size_t i = 0; i < t.names.size(); ++i) {
    if (t.names[i] == name) return static_cast<int>(i);
  }
  return -1;
}

void Layers::SetName(int layer, const std::string& name) {
  if (layer < 0 || layer >= 32) return;
  LayerTable& t = Table();
  std::lock_guard lock(t.mutex);
  t.names[static_cast<std::size_t>(layer)] = name;
}

}  // namespace engine
