/*
 * Gives each device an id from the counter that resources also use, and names the back ends.
 */
#include "platform/render/device/RenderDevice.h"

#include "platform/render/core/ResourceId.h"

namespace render {

RenderDevice::RenderDevice() : id_(ResourceId::Next()) {}

const char* BackendName(BackendKind kind) {
  switch (kind) {
    case BackendKind::Null: return "null";
    case BackendKind::GlHeadless: return "gl-headless";
    case BackendKind::GlWindow: return "gl-window";
  }
  // Reached only by a value outside the enum.
  return "?";
}

}  // namespace render
