/*
 * Turns a node tree into text in one recursive walk. Of passes an empty string to Write, which
 * appends one line for a node and then calls itself for the children. A line joins the name, the
 * box from RectText, the effective alpha when below 1, and what ComponentText says of each
 * component. Fractional numbers go through Fixed2, so tiny float differences seldom change the
 * text. Nothing is kept between calls.
 */
#include "tests/support/UiTreeDump.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "platform/engine/scene/Node.h"
#include "platform/engine/scene/RectTransform.h"
#include "platform/render/texture/Sprite.h"
#include "platform/ui/canvas/Canvas.h"
#include "platform/ui/canvas/CanvasGroup.h"
#include "platform/ui/canvas/RectMask.h"
#include "platform/ui/controls/Button.h"
#include "platform/ui/controls/DropDown.h"
#include "platform/ui/controls/ScrollView.h"
#include "platform/ui/controls/Slider.h"
#include "platform/ui/controls/TextField.h"
#include "platform/ui/controls/Toggle.h"
#include "platform/ui/core/RectLayout.h"
#include "platform/ui/graphic/Image.h"
#include "platform/ui/graphic/RawImage.h"
#include "platform/ui/text/HtmlColor.h"
#include "platform/ui/text/Label.h"

namespace testsupport {
namespace {

// Keeps a node on one line and its quoted text readable: a newline becomes a backslash and n, a
// quote gets a backslash before it. Other bytes, UTF-8 among them, are copied as they are.
std::string Escaped(const std::string& text) {
  std::string out;
  for (char c : text) {
    if (c == '\n') {
      out += "\\n";
    } else if (c == '"') {
      out += "\\\"";
    } else {
      out.push_back(c);
    }
  }
  return out;
}

std::string RectText(const engine::Node& node) {
  const engine::RectTransform* rect = node.GetRectTransform();
  if (rect == nullptr) return {};
  const ui::Canvas* canvas = ui::Canvas::Of(node);
  // Without a canvas the node is measured against itself, so its box starts at 0.00, 0.00. The
  // const_cast is there only because RootCanvas is called through a non-const pointer.
  const engine::Node* rootNode = canvas != nullptr ? &const_cast<ui::Canvas*>(canvas)->RootCanvas()->GetNode() : &node;
  const engine::RectTransform* root = rootNode->GetRectTransform();
  const engine::Mat4 toRoot = root != nullptr ? root->WorldToLocalMatrix() : engine::Mat4::Identity();
  const engine::Rect rootRect = root != nullptr ? ui::RectLayout::LocalRect(*root) : engine::Rect{};
  // The limits start inside out, so the first corner replaces all four. Taking the minimum and
  // maximum over the corners gives the enclosing box: a 100 by 100 node turned by 45 degrees
  // prints as 141.42 by 141.42.
  float xMin = 1e30f, yMin = 1e30f, xMax = -1e30f, yMax = -1e30f;
  for (const engine::Vec3& corner : ui::RectLayout::WorldCorners(*rect)) {
    const engine::Vec3 p = toRoot.MultiplyPoint3x4(corner);
    xMin = std::min(xMin, p.x);
    yMin = std::min(yMin, p.y);
    xMax = std::max(xMax, p.x);
    yMax = std::max(yMax, p.y);
  }
  using D = UiTreeDump;
  // Local coordinates count from the root's own origin, so its minimum is subtracted to count from
  // the lower-left corner: with a root from -960 to 960, an edge at -860 prints as 100.00.
  return " [" + D::Fixed2(xMin - rootRect.XMin()) + ", " + D::Fixed2(yMin - rootRect.YMin()) + ", " + D::Fixed2(xMax - xMin) +
         ", " + D::Fixed2(yMax - yMin) + "]";
}

std::string Selectable(const ui::Selectable& s) { return ui::SelectionStateName(s.CurrentState()); }

// The first cast that matches decides the text, so the order matters. The controls are themselves
// Selectables, and the plain Selectable test has to stay last or it would take them all. An
// unlisted type gives an empty string, which Write leaves out.
std::string ComponentText(const engine::Component& c) {
  using D = UiTreeDump;
  const auto* behaviour = dynamic_cast<const engine::Behaviour*>(&c);
  const std::string off = behaviour != nullptr && !behaviour->Enabled() ? "disabled, " : "";
  if (const auto* canvas = dynamic_cast<const ui::Canvas*>(&c)) {
    if (canvas->IsOwnLayer()) return "Canvas(" + off + "order=" + std::to_string(canvas->sortingOrder) + ")";
    return off.empty() ? "Canvas" : "Canvas(disabled)";
  }
  if (const auto* group = dynamic_cast<const ui::CanvasGroup*>(&c)) {
    std::string flags;
    // Only settings that differ from the usual are listed, with a comma before all but the first:
    // half alpha and no interaction give "Group(alpha=0.50, interactable=off)".
    auto add = [&](const std::string& f) { flags += (flags.empty() ? "" : ", ") + f; };
    if (!group->Enabled()) add("disabled");
    if (group->Alpha() != 1.0f) add("alpha=" + D::Fixed2(group->Alpha()));
    if (!group->Interactable()) add("interactable=off");
    if (!group->BlocksRaycasts()) add("blocksRaycasts=off");
    if (group->IgnoreParentGroups()) add("ignoreParentGroups");
    return flags.empty() ? "Group" : "Group(" + flags + ")";
  }
  if (dynamic_cast<const ui::RectMask*>(&c) != nullptr) return off.empty() ? "Mask" : "Mask(disabled)";
  if (const auto* image = dynamic_cast<const ui::Image*>(&c)) {
    // The colour stands in for a missing sprite; an image with a sprite does not show its tint.
    std::string what = image->Sprite() != nullptr ? "sprite=" + image->Sprite()->Name() : "#" + ui::HtmlColor::ToHex(image->Color());
    if (image->Type() == ui::ImageType::Filled) what += ", fill=" + D::Fixed2(image->FillAmount());
    return "Image(" + off + what + ")";
  }
  if (dynamic_cast<const ui::RawImage*>(&c) != nullptr) return "RawImage" + std::string(off.empty() ? "" : "(disabled)");
  if (const auto* label = dynamic_cast<const ui::Label*>(&c)) {
    return "Label" + std::string(off.empty() ? "" : "(disabled)") + " \"" + Escaped(label->ShownText()) + "\"";
  }
  if (const auto* toggle = dynamic_cast<const ui::Toggle*>(&c)) {
    return "Toggle(" + off + (toggle->IsOn() ? "on, " : "off, ") + Selectable(*toggle) + ")";
  }
  if (const auto* slider = dynamic_cast<const ui::Slider*>(&c)) {
    return "Slider(" + off + D::Fixed2(slider->Value()) + ", " + Selectable(*slider) + ")";
  }
  if (const auto* field = dynamic_cast<const ui::TextField*>(&c)) {
    return "TextField(" + off + "\"" + Escaped(field->Text()) + "\", " + Selectable(*field) + ")";
  }
  if (const auto* drop = dynamic_cast<const ui::DropDown*>(&c)) {
    return "DropDown(" + off + std::to_string(drop->Value()) + ", " + Selectable(*drop) + ")";
  }
  if (const auto* button = dynamic_cast<const ui::Button*>(&c)) return "Button(" + off + Selectable(*button) + ")";
  if (const auto* scroll = dynamic_cast<const ui::ScrollView*>(&c)) {
    const engine::Vec2 p = const_cast<ui::ScrollView*>(scroll)->NormalizedPosition();
    return "ScrollView(" + off + D::Fixed2(p.x) + ", " + D::Fixed2(p.y) + ")";
  }
  if (const auto* selectable = dynamic_cast<const ui::Selectable*>(&c)) return "Selectable(" + off + Selectable(*selectable) + ")";
  return {};
}

// An inactive node ends its branch here, so changes below a hidden node do not alter the dump.
void Write(const engine::Node& node, int depth, std::string& out) {
  out.append(static_cast<std::size_t>(depth) * 2, ' ');
  out += node.Name();
  if (!node.ActiveSelf()) {
    out += " (inactive)\n";
    return;
  }
  out += RectText(node);
  const float alpha = ui::CanvasGroup::EffectiveAlpha(node);
  // The test uses the unrounded value, so 0.999 still prints, as alpha=1.00.
  if (alpha < 1.0f) out += " alpha=" + UiTreeDump::Fixed2(alpha);
  for (const auto& c : node.Components()) {
    const std::string text = ComponentText(*c);
    if (!text.empty()) out += " | " + text;
  }
  out += "\n";
  for (const auto& child : node.Children()) Write(*child, depth + 1, out);
}

}  // namespace

std::string UiTreeDump::Fixed2(float value) {
  // The largest float has 39 digits before the point; with sign, point and two decimals that is 43
  // characters, so 64 are enough.
  char buffer[64];
  // Rounding first sends halves away from zero: 0.125 becomes 0.13, where to_chars alone would
  // give 0.12. A small negative such as -0.004 becomes -0.0, which the comparison below turns into
  // plain 0.0.
  const double v = std::round(static_cast<double>(value) * 100.0) / 100.0;
  auto [end, ec] = std::to_chars(buffer, buffer + sizeof(buffer), v == 0.0 ? 0.0 : v, std::chars_format::fixed, 2);
  if (ec != std::errc()) return "nan";
  std::string text(buffer, end);
  if (text == "-0.00") text = "0.00";
  return text;
}

std::string UiTreeDump::Of(const engine::Node& root) {
  std::string out;
  Write(root, 0, out);
  return out;
}

}  // namespace testsupport
