#pragma once
// A template's table of named nodes, so that code reaches the parts of a pooled copy by key. The values
// point into the copy when the template is instantiated. Every node answer is cached, null included.
#include <map>
#include <string>
#include <vector>

#include "platform/engine/core/Log.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/scene/Component.h"
#include "platform/ui/core/UiBehaviour.h"

namespace screens {

class ReferenceLinker : public engine::Cloneable<ReferenceLinker, ui::UiBehaviour> {
 public:
  struct PairStruct {
    std::string key;
    engine::Ref<engine::Node> value;
  };

  // Operations on a pair array as on a table by key.
  struct ArrayDictionary {
    static void Set(std::vector<PairStruct>& array, const std::string& key, engine::Node* value);
    // The index of the first pair with the key, else -1.
    static int GetKeyLoc(const std::vector<PairStruct>& array, const std::string& key);
    // Drops every pair with the key; false when there was none.
    static bool Remove(std::vector<PairStruct>& array, const std::string& key);
  };

  ReferenceLinker() = default;
  // The pairs and the setting; the caches start again.
  ReferenceLinker(const ReferenceLinker& other)
      : engine::Cloneable<ReferenceLinker, ui::UiBehaviour>(other), data(other.data), useCache(other.useCache) {}

  std::vector<PairStruct> data;
  bool useCache = false;

  engine::Node* Get(const std::string& key);
  engine::Node* operator[](const std::string& key) { return Get(key); }
  template <class T>
  T* Get(const std::string& key);
  bool Has(const std::string& key) const { return ArrayDictionary::GetKeyLoc(data, key) >= 0; }

 private:
  static std::string Format(const char* pattern, const std::string& key, const std::string& name);
  engine::Component* FindComponent(engine::Node& node, const std::string& key, bool (*isT)(const engine::Component&),
                                   engine::Component* (*find)(engine::Node&));

  std::map<std::string, engine::Ref<engine::Component>> componentCache;
  std::map<std::string, engine::Ref<engine::Node>> nodeCache;
};

template <class T>
T* ReferenceLinker::Get(const std::string& key) {
  engine::Node* node = Get(key);
  if (node == nullptr) return nullptr;
  auto find = [](engine::Node& n) -> engine::Component* { return n.GetComponent<T>(); };
  auto isT = [](const engine::Component& c) { return dynamic_cast<const T*>(&c) != nullptr; };
  return static_cast<T*>(FindComponent(*node, key, isT, find));
}

}  // namespace screens
