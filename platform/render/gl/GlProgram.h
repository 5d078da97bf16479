#pragma once
// A linked GL program of a registered shader, with the header the layer prepends and the table of its
// active uniforms (property ids, texture units, "_ST" companions) that draws fill in.
#include <memory>
#include <string>
#include <vector>

#include "platform/render/material/Shader.h"

namespace render {

class GlProgram {
 public:
  // The layer's own uniforms.
  enum class HeaderValue { None, ObjectToWorld, ViewProjection, CameraPosition, LightDirection, LightColor, AmbientColor, Time };

  struct Uniform {
    std::string name;
    int propertyId = 0;  // the property (for "<name>_ST", the texture's)
    int ownId = 0;       // the uniform's own name as a property (a vector set under "<name>_ST")
    unsigned type = 0;   // GL type
    int location = -1;
    int unit = -1;  // samplers
    bool tileOffset = false;
    HeaderValue header = HeaderValue::None;  // one of the layer's own "murlo_" uniforms
  };

  // Null and the compiler's log in `error` when it does not build.
  static std::unique_ptr<GlProgram> Build(const Shader& shader, std::string& error);
  // The GLSL the layer prepends to vertex (withAttributes) and fragment sources.
  static std::string Header(bool withAttributes);
  ~GlProgram();
  GlProgram(const GlProgram&) = delete;
  GlProgram& operator=(const GlProgram&) = delete;

  unsigned Name() const { return program_; }
  const std::vector<Uniform>& Uniforms() const { return uniforms_; }
  int Location(const char* headerName) const;

  // Compiles one stage; 0 and the log in `error` on failure.
  static unsigned CompileStage(unsigned stage, const std::string& source, std::string& error);
  // Links the stages; 0 and the log on failure.
  static unsigned Link(const std::vector<unsigned>& stages, std::string& error);

 private:
  GlProgram() = default;
  unsigned program_ = 0;
  std::vector<Uniform> uniforms_;
};

}  // namespace render
