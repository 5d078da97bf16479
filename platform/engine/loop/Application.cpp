/*
 * Static access to the settings, flags and signals of the current engine, looked up anew on each
 * call, so the same call can reach another engine once the current one changes.
 */
#include "platform/engine/loop/Application.h"

#include "platform/engine/core/CurrentEngine.h"
#include "platform/engine/loop/Engine.h"

#ifndef MURLO_VERSION
// Used when the build defines no version of its own.
#define MURLO_VERSION "0.0.0"
#endif

namespace engine {

int Application::TargetFrameRate() { return CurrentEngine().targetFrameRate; }
void Application::SetTargetFrameRate(int fps) { CurrentEngine().targetFrameRate = fps; }
bool Application::IsFocused() { return CurrentEngine().focused; }
std::string Application::Version() { return MURLO_VERSION; }
bool Application::HasWindow() { return CurrentEngine().GetPlatform().HasWindow(); }
// Only raises a flag, the same one a platform Quit event sets; the frame in progress runs on to
// its end.
void Application::Quit() { CurrentEngine().quitRequested = true; }
bool Application::QuitRequested() { return CurrentEngine().quitRequested; }
Signal<bool>& Application::FocusChanged() { return CurrentEngine().focusChanged; }
Signal<bool>& Application::PauseChanged() { return CurrentEngine().pauseChanged; }
Signal<>& Application::Quitting() { return CurrentEngine().quitting; }

}  // namespace engine
