/*
 * Turns a registered shader's two sources into a linked GL program and works out what feeds each
 * active uniform. Build puts Header in front of both sources, compiles them with CompileStage,
 * joins them with Link, then reflects the uniforms into the table that draws walk. A step that
 * fails hands back 0 or null with the log in `error`, and the GL objects made up to then are
 * deleted. All of it but Header and Location needs a current GL context.
 */
#include "platform/render/gl/GlProgram.h"

#include <cstring>
#include <utility>

#include "platform/render/core/ShaderProperty.h"
#include "platform/render/gl/GlApi.h"

namespace render {
namespace {

const char* const kUniforms = R"(uniform mat4 murlo_ObjectToWorld;
uniform mat4 murlo_ViewProjection;
uniform vec3 murlo_CameraPosition;
uniform vec3 murlo_LightDirection; // towards the light
uniform vec4 murlo_LightColor;
uniform vec4 murlo_AmbientColor;
uniform vec4 murlo_Time; // (seconds, frame seconds, 0, 0)
)";

// The locations are fixed so that a vertex array can be described once, without knowing which
// program will draw with it.
const char* const kAttributes = R"(layout(location = 0) in vec3 murlo_Position;
layout(location = 1) in vec3 murlo_Normal;
layout(location = 2) in vec2 murlo_UV;
layout(location = 3) in vec4 murlo_VertexColor;
)";

// The size test is strict: a name that is nothing but the suffix does not match, so a uniform
// called just "_ST" is not taken for the companion of an empty name.
bool EndsWith(const std::string& text, const char* suffix) {
  const std::size_t n = std::strlen(suffix);
  return text.size() > n && text.compare(text.size() - n, n, suffix) == 0;
}

}  // namespace

std::string GlProgram::Header(bool withAttributes) {
  // GLSL wants the version directive ahead of all other code, so it leads and the shader's own
  // source follows the header.
  std::string header = "#version 330 core\n";
  if (withAttributes) header += kAttributes;
  header += kUniforms;
  // Restarts the line count, so the compiler's log counts from the shader's own source and not
  // from the header.
  header += "#line 1\n";
  return header;
}

unsigned GlProgram::CompileStage(unsigned stage, const std::string& source, std::string& error) {
  const GLuint shader = glCreateShader(stage);
  const char* text = source.c_str();
  glShaderSource(shader, 1, &text, nullptr);
  glCompileShader(shader);
  GLint ok = 0;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (ok == GL_TRUE) return shader;
  GLint length = 0;
  glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
  // The reported length includes the terminator and may be 0; one byte at least keeps the buffer
  // valid. Assigning through c_str() then drops the trailing zero.
  std::string log(static_cast<std::size_t>(length > 0 ? length : 1), '\0');
  glGetShaderInfoLog(shader, static_cast<GLsizei>(log.size()), nullptr, log.data());
  error = log.c_str();
  glDeleteShader(shader);
  return 0;
}

// Takes over the stages: they are detached and deleted whether or not the link succeeds, so the
// caller must not use or delete them afterwards.
unsigned GlProgram::Link(const std::vector<unsigned>& stages, std::string& error) {
  const GLuint program = glCreateProgram();
  for (unsigned s : stages) glAttachShader(program, s);
  glLinkProgram(program);
  for (unsigned s : stages) {
    glDetachShader(program, s);
    glDeleteShader(s);
  }
  GLint ok = 0;
  glGetProgramiv(program, GL_LINK_STATUS, &ok);
  if (ok == GL_TRUE) return program;
  GLint length = 0;
  glGetProgramiv(program, GL_INFO_LOG_LENGTH, &length);
  std::string log(static_cast<std::size_t>(length > 0 ? length : 1), '\0');
  glGetProgramInfoLog(program, static_cast<GLsizei>(log.size()), nullptr, log.data());
  error = log.c_str();
  glDeleteProgram(program);
  return 0;
}

std::unique_ptr<GlProgram> GlProgram::Build(const Shader& shader, std::string& error) {
  std::string stageError;
  const unsigned vertex = CompileStage(GL_VERTEX_SHADER, Header(true) + shader.VertexSource(), stageError);
  if (vertex == 0) {
    error = "vertex shader of " + shader.Name() + ": " + stageError;
    return nullptr;
  }
  const unsigned fragment = CompileStage(GL_FRAGMENT_SHADER, Header(false) + shader.FragmentSource(), stageError);
  if (fragment == 0) {
    // Link never sees the vertex stage on this path, so it has to be deleted here.
    glDeleteShader(vertex);
    error = "fragment shader of " + shader.Name() + ": " + stageError;
    return nullptr;
  }
  const unsigned program = Link({vertex, fragment}, stageError);
  if (program == 0) {
    error = "shader " + shader.Name() + " does not link: " + stageError;
    return nullptr;
  }
  std::unique_ptr<GlProgram> p(new GlProgram());
  p->program_ = program;
  GLint count = 0;
  glGetProgramiv(program, GL_ACTIVE_UNIFORMS, &count);
  int unit = 0;
  for (GLint i = 0; i < count; ++i) {
    char name[256];
    GLsizei length = 0;
    GLint size = 0;
    GLenum type = 0;
    glGetActiveUniform(program, static_cast<GLuint>(i), sizeof name, &length, &size, &type, name);
    Uniform u;
    u.name.assign(name, static_cast<std::size_t>(length));
    // GL reports an array by its first element: "_Weights[0]" is stored as "_Weights", the name a
    // property is set under.
    if (EndsWith(u.name, "[0]")) u.name.resize(u.name.size() - 3);
    u.type = type;
    u.location = glGetUniformLocation(program, u.name.c_str());
    if (u.location < 0) continue;  // in a uniform block
    if (u.name.rfind("murlo_", 0) == 0) {
      static const std::pair<const char*, HeaderValue> headers[] = {
          {"murlo_ObjectToWorld", HeaderValue::ObjectToWorld}, {"murlo_ViewProjection", HeaderValue::ViewProjection},
          {"murlo_CameraPosition", HeaderValue::CameraPosition}, {"murlo_LightDirection", HeaderValue::LightDirection},
          {"murlo_LightColor", HeaderValue::LightColor},         {"murlo_AmbientColor", HeaderValue::AmbientColor},
          {"murlo_Time", HeaderValue::Time}};
      for (const auto& [headerName, kind] : headers) {
        if (u.name == headerName) u.header = kind;
      }
      if (u.header == HeaderValue::None) continue;  // not one of ours: leave it at zero
    } else {
      // A vec4 "_MainTex_ST" gets the property id of "_MainTex", so a draw can find that texture's
      // tiling and offset, while ownId keeps the id of the full name. A uniform of another type
      // with that ending stays an ordinary property.
      u.tileOffset = type == GL_FLOAT_VEC4 && EndsWith(u.name, "_ST");
      u.propertyId = ShaderProperty::Id(u.tileOffset ? u.name.substr(0, u.name.size() - 3) : u.name);
      u.ownId = ShaderProperty::Id(u.name);
      // Units are numbered from 0 in the order GL lists the samplers; this only records the
      // number, it does not set the uniform.
      if (type == GL_SAMPLER_2D) u.unit = unit++;
    }
    p->uniforms_.push_back(std::move(u));
  }
  return p;
}

// Deletes at once and does not go through the trash, so the context must be current when a program
// is destroyed.
GlProgram::~GlProgram() {
  if (program_ != 0) glDeleteProgram(program_);
}

// Gives -1 for a name that is not in the table, such as a uniform the linker dropped; glUniform
// calls ignore that location.
int GlProgram::Location(const char* headerName) const {
  for (const Uniform& u : uniforms_) {
    if (u.name == headerName) return u.location;
  }
  return -1;
}

}  // namespace render
