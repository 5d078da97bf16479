#include "screens/widgets/ReferenceLinker.h"

#include "platform/engine/scene/Node.h"

namespace screens {

void ReferenceLinker::ArrayDictionary::Set(std::vector<PairStruct>& array, const std::string& key, engine::Node* value) {
  const int at = GetKeyLoc(array, key);
  if (at >= 0) {
    array[static_cast<std::size_t>(at)].value = value;
    return;
  }
  array.push_back({key, engine::Ref<engine::Node>(value)});
}

int ReferenceLinker::ArrayDictionary::GetKeyLoc(const std::vector<PairStruct>& array, const std::string& key) {
  for (std::size_t i = 0; i < array.size(); ++i) {
    if (array[i].key == key) return static_cast<int>(i);
  }
  return -1;
}

bool ReferenceLinker::ArrayDictionary::Remove(std::vector<PairStruct>& array, const std::string& key) {
  if (GetKeyLoc(array, key) < 0) return false;
  std::vector<PairStruct> kept;
  for (const PairStruct& pair : array) {
    if (pair.key != key) kept.push_back(pair);
  }
  array = std::move(kept);
  return true;
}

std::string ReferenceLinker::Format(const char* pattern, const std::string& key, const std::string& name) {
  std::string text = pattern;
  const std::string keyMark = "{0}";
  const std::string nameMark = "{1}";
  text.replace(text.find(keyMark), keyMark.size(), key);
  text.replace(text.find(nameMark), nameMark.size(), name);
  return text;
}

engine::Node* ReferenceLinker::Get(const std::string& key) {
  auto cached = nodeCache.find(key);
  if (cached != nodeCache.end()) return cached->second.Get();
  engine::Node* found = nullptr;
  const int at = ArrayDictionary::GetKeyLoc(data, key);
  if (at >= 0) {
    found = data[static_cast<std::size_t>(at)].value.Get();
  } else {
    engine::Log::Error(Format("Can not get Node with key({0}) in [{1}].", key, Name()), this);
  }
  nodeCache[key] = found;
  return found;
}

engine::Component* ReferenceLinker::FindComponent(engine::Node& node, const std::string& key,
                                                  bool (*isT)(const engine::Component&),
                                                  engine::Component* (*find)(engine::Node&)) {
  auto lookUp = [&]() -> engine::Component* {
    engine::Component* component = find(node);
    if (component == nullptr) engine::Log::Error(Format("Can not get Component with key({0}) in [{1}].", key, Name()), this);
    return component;
  };
  if (!useCache) return lookUp();
  engine::Component* component = nullptr;
  auto cached = componentCache.find(key);
  if (cached != componentCache.end()) {
    component = cached->second.Get();
  } else {
    component = lookUp();
    componentCache[key] = component;
  }
  return component != nullptr && isT(*component) ? component : nullptr;
}

}  // namespace screens
