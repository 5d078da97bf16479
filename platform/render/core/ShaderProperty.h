#pragma once
// Shader property names as interned ids: the same name always gives the same id, distinct names distinct
// ids, stable for the life of the process. Any thread may ask.
#include <string>
#include <string_view>

namespace render {

class ShaderProperty {
 public:
  static int Id(std::string_view name);
  // The name of an id; empty for an id never handed out.
  static std::string Name(int id);
};

}  // namespace render
