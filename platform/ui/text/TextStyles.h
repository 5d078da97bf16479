#pragma once
// The text styles content registers by name, per engine. An unknown name gives the default style and is
// logged once.
#include <string>

#include "platform/ui/text/TextStyle.h"

namespace ui {

class TextStyles {
 public:
  static void Register(const std::string& name, const TextStyle& style);
  static void Clear();
  // Null for an unknown name (logged once per name).
  static const TextStyle* Find(const std::string& name);
  static const TextStyle& Default();
};

}  // namespace ui
