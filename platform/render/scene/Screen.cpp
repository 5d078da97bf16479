#include "platform/render/scene/Screen.h"

#include "platform/render/frame/RenderWorld.h"

namespace render {

int Screen::Width() { return RenderWorld::Current().ScreenSize().x; }
int Screen::Height() { return RenderWorld::Current().ScreenSize().y; }
void Screen::SetSize(int width, int height) { RenderWorld::Current().Device().RequestScreenSize(width, height); }

}  // namespace render
