#pragma once
namespace render {

// Null keeps every CPU-side state without a GPU; GlHeadless renders through EGL into an offscreen
// screen; GlWindow renders into an SDL window.
enum class BackendKind { Null, GlHeadless, GlWindow };

const char* BackendName(BackendKind kind);

}  // namespace render
