#pragma once
// Names a member of a component inside an element: node path below the root, component type, member.
#include <string>

namespace pages {

struct PageSystemComponentData {
  std::string targetTransformPath;
  std::string targetComponentType;
  std::string targetPropertyName;
};

}  // namespace pages
