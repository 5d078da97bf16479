/*
 * Gets the rectangle through the node on each call, keeping no pointer itself.
 */
#include "platform/ui/core/UiBehaviour.h"

#include "platform/engine/scene/Node.h"
#include "platform/engine/scene/RectTransform.h"

namespace ui {

engine::RectTransform* UiBehaviour::Rect() const { return GetNode().GetRectTransform(); }

}  // namespace ui
