#pragma once
namespace ui {

// What a selectable shows: Disabled when not interactable, else Pressed, else Selected, else
// Highlighted (pointer over it), else Normal.
enum class SelectionState { Normal, Highlighted, Pressed, Selected, Disabled };

const char* SelectionStateName(SelectionState state);

}  // namespace ui
