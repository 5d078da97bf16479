/*
 * Runs one kernel of a compute program in a fixed order: find or build the GL program, set
 * uniforms, bind images and buffers, dispatch, issue a barrier, and mark the outputs as newer on
 * the GPU. The built program is cached in the kernel's own handle under the device id, so another
 * device builds its own.
 */
#include "platform/render/gl/GlCompute.h"

#include "platform/engine/core/Log.h"
#include "platform/render/compute/ComputeProgram.h"
#include "platform/render/compute/StructuredBuffer.h"
#include "platform/render/gl/GlApi.h"
#include "platform/render/gl/GlObjects.h"
#include "platform/render/gl/GlProgram.h"
#include "platform/render/gl/GlResources.h"
#include "platform/render/texture/RenderTarget.h"

namespace render {

bool GlCompute::Dispatch(GlResources& resources, std::uint64_t deviceId, const std::shared_ptr<GlTrash>& trash,
                         ComputeProgram& program, int kernel, int gx, int gy, int gz) {
  GpuHandle& handle = program.KernelGpu(kernel);
  // State made for a different device is ignored, because its program name means nothing in this
  // context.
  auto* state = handle.For(deviceId) ? static_cast<GlKernelState*>(handle.state.get()) : nullptr;
  if (state == nullptr) {
    auto made = std::make_shared<GlKernelState>();
    made->trash = trash;
    std::string error;
    const unsigned stage = GlProgram::CompileStage(GL_COMPUTE_SHADER, program.Kernel(kernel).glslSource, error);
    if (stage != 0) made->program = GlProgram::Link({stage}, error);
    if (made->program == 0) {
      // The failed state is cached as well, so later dispatches return false at once without
      // compiling or logging again.
      made->failed = true;
      engine::Log::Error("Compute kernel " + program.Kernel(kernel).name + " does not build: " + error);
    }
    made->Own(GlTrash::Kind::Program, made->program);
    // Id and state are stored together, as the lookup above trusts the state only when the id
    // matches.
    handle.deviceId = deviceId;
    handle.state = made;
    state = made.get();
  }
  if (state->failed) return false;

  const GLuint p = state->program;
  glUseProgram(p);
  for (const auto& [name, value] : program.Floats()) {
    const GLint location = glGetUniformLocation(p, name.c_str());
    // Location -1 means the linked program has no such active uniform, for example because the
    // compiler removed it; such values are skipped.
    if (location >= 0) glUniform1f(location, value);
  }
  for (const auto& [name, value] : program.Ints()) {
    const GLint location = glGetUniformLocation(p, name.c_str());
    if (location >= 0) glUniform1i(location, value);
  }
  for (const auto& [name, value] : program.Vectors()) {
    const GLint location = glGetUniformLocation(p, name.c_str());
    if (location >= 0) glUniform4f(location, value.x, value.y, value.z, value.w);
  }
  GLuint unit = 0;
  for (const auto& [name, target] : program.Textures(kernel)) {
    const GlTargetState& t = resources.Target(*target);
    // Binds mip level 0 to image units numbered in iteration order; the sampler-style integer
    // uniform below tells the shader which unit holds this name.
    glBindImageTexture(unit, t.texture, 0, GL_FALSE, 0, GL_READ_WRITE, GL_RGBA8);
    const GLint location = glGetUniformLocation(p, name.c_str());
    if (location >= 0) glUniform1i(location, static_cast<GLint>(unit));
    ++unit;
  }
  GLuint binding = 0;
  for (const auto& [name, buffer] : program.Buffers(kernel)) {
    const GlBufferState& b = resources.Buffer(*buffer);
    const GLuint block = glGetProgramResourceIndex(p, GL_SHADER_STORAGE_BLOCK, name.c_str());
    // A block the program does not use is skipped but still consumes its number: if the second of
    // three is absent, the others use bindings 0 and 2.
    if (block != GL_INVALID_INDEX) {
      glShaderStorageBlockBinding(p, block, binding);
      glBindBufferBase(GL_SHADER_STORAGE_BUFFER, binding, b.buffer);
    }
    ++binding;
  }
  glDispatchCompute(static_cast<GLuint>(gx), static_cast<GLuint>(gy), static_cast<GLuint>(gz));
  // Shader image and buffer writes are not ordered against later GL commands by themselves, so the
  // barrier must follow the dispatch.
  glMemoryBarrier(GL_ALL_BARRIER_BITS);
  for (const auto& [name, target] : program.Textures(kernel)) {
    // The program does not say which images the kernel wrote, so each bound one is marked; a later
    // CPU read then knows to pull it.
    target->gpuNewer = true;
    target->cpuNewer = false;
  }
  for (const auto& [name, buffer] : program.Buffers(kernel)) buffer->gpuNewer = true;
  return true;
}

}  // namespace render
