/*
 * Keeps a table of named text styles for each engine, together with the unknown names already
 * warned about. Find returns null for an unknown name, and the caller is left to take Default.
 */
#include "platform/ui/text/TextStyles.h"

#include <map>
#include <set>

#include "platform/engine/core/Log.h"
#include "platform/engine/loop/EngineLocal.h"

namespace ui {
namespace {

struct Registry {
  std::map<std::string, TextStyle> styles;
  std::set<std::string> reported;
};

const engine::EngineLocal<Registry>& Local() {
  static const engine::EngineLocal<Registry> local;
  return local;
}

}  // namespace

void TextStyles::Register(const std::string& name, const TextStyle& style) { Local().Get().styles[name] = style; }

// Also forgets the reported names, so they warn again. Pointers from Find end here; until then
// they survive further Register calls, because map nodes do not move.
void TextStyles::Clear() { Local().Get() = Registry{}; }

const TextStyle* TextStyles::Find(const std::string& name) {
  Registry& r = Local().Get();
  if (auto it = r.styles.find(name); it != r.styles.end()) return &it->second;
  if (r.reported.insert(name).second) {
    engine::Log::Warning("Text style \"" + name + "\" is not registered; the default style is used");
  }
  return nullptr;
}

const TextStyle& TextStyles::Default() {
  static const TextStyle style;
  return style;
}

}  // namespace ui
