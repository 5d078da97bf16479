#include "content/load/PageAssetValidator.h"

#include <map>
#include <set>
#include <string>
#include <typeindex>

#include "content/load/ContentErrors.h"
#include "content/load/ContentValidator.h"
#include "content/load/GameContent.h"
#include "content/load/PageBindingValidator.h"
#include "content/load/PageAssetReader.h"
#include "pages/asset/PageRequirements.h"
#include "pages/asset/PageSystemSaveData.h"
#include "pages/element/IViewElementInjectable.h"
#include "pages/element/ViewElement.h"
#include "platform/engine/core/TypeName.h"
#include "platform/engine/scene/Node.h"
#include "platform/ui/animation/Animator.h"
#include "platform/ui/canvas/Canvas.h"

namespace content {
namespace {

using pages::PageSystemSaveData;
using pages::View;
using pages::ViewPage;
using pages::ViewPageItem;

struct Context {
  const PageSystemSaveData& asset;
  ContentErrors& errors;
  std::string file;

  void Error(const std::string& record, const std::string& field, const std::string& message) const {
    errors.Add(file, record, field, message);
  }
  void Warn(const std::string& record, const std::string& field, const std::string& message) const {
    errors.Warn(file, record, field, message);
  }
};

std::string ItemLabel(const std::string& view, std::size_t index, const ViewPageItem& item) {
  return view + "." + ContentValidator::Label("viewPageItems", index, item.displayName());
}

// Every record carrying a name that another one also carries.
template <class Entry, class NameOf>
void CheckUniqueNames(const Context& c, const std::vector<Entry>& entries, const char* member, const char* kind,
                      NameOf nameOf) {
  std::map<std::string, std::vector<std::size_t>> byName;
  for (std::size_t i = 0; i < entries.size(); ++i) byName[nameOf(entries[i])].push_back(i);
  for (std::size_t i = 0; i < entries.size(); ++i) {
    const std::string& name = nameOf(entries[i]);
    const auto& same = byName[name];
    if (same.size() < 2) continue;
    std::string others;
    for (std::size_t k : same) {
      if (k == i) continue;
      others += (others.empty() ? "" : ", ") + ContentValidator::Label(member, k, name);
    }
    c.Error(ContentValidator::Label(member, i, name), "name",
            std::string("the ") + kind + " name \"" + name + "\" is also used by " + others);
  }
}

bool HasAnimatorClipTwice(pages::ViewElement& element, const std::string& state) {
  if (element.transition != pages::ViewElement::TransitionType::Animator) return false;
  ui::Animator* animator = element.GetNode().GetComponentInChildren<ui::Animator>(true);
  if (animator == nullptr) return false;
  int matches = 0;
  for (const ui::AnimatorClipInfo& clip : animator->clips()) {
    if (clip.name.find("_" + state) != std::string::npos) ++matches;
  }
  return matches > 1;
}

void CheckItems(const Context& c, const View& view, const std::string& viewLabel, std::set<std::string>& usedBreakPoints) {
  std::map<std::string, std::size_t> names;
  for (std::size_t i = 0; i < view.viewPageItems.size(); ++i) {
    const ViewPageItem& item = view.viewPageItems[i];
    const std::string label = ItemLabel(viewLabel, i, item);
    if (!item.name.empty()) {
      auto [it, fresh] = names.emplace(item.name, i);
      if (!fresh) {
        c.Error(label, "name",
                "repeats the item name of " + ItemLabel(viewLabel, it->second, view.viewPageItems[it->second]));
      }
    }
    for (const auto& placement : item.breakPointViewElementTransforms) usedBreakPoints.insert(placement.breakPointName);
    engine::Template* t = item.viewElementObject.Get();
    if (t == nullptr) {
      c.Error(label, "viewElementObject", "the item has no template");
      continue;
    }
    pages::ViewElement* element = t->Root().GetComponent<pages::ViewElement>();
    if (element == nullptr) {
      c.Error(label, "viewElementObject", "the root of template:" + t->Root().Name() + " has no ViewElement");
      continue;
    }
    if (!t->Root().ActiveSelf()) {
      c.Warn(label, "viewElementObject",
             "the root of template:" + t->Root().Name() + " is inactive: its listeners would miss their first OnBeforeShow");
    }
    for (const std::string* state : {&element->AnimationStateName_In, &element->AnimationStateName_Out}) {
      if (HasAnimatorClipTwice(*element, *state)) {
        c.Error(label, "viewElementObject",
                "two animation clips of template:" + t->Root().Name() + " contain \"_" + *state + "\"");
      }
    }
  }
}

const View* FindView(const PageSystemSaveData& asset, const std::string& name, bool state) {
  if (state) {
    for (const auto& s : asset.viewStates) {
      if (s.viewState.name == name) return &s.viewState;
    }
  } else {
    for (const auto& p : asset.viewPages) {
      if (p.viewPage.name == name) return &p.viewPage;
    }
  }
  return nullptr;
}

bool HasItemId(const View* view, const std::string& id) {
  if (view == nullptr) return false;
  for (const ViewPageItem& item : view->viewPageItems) {
    if (item.Id == id) return true;
  }
  return false;
}

bool HasItemNamed(const View* view, const std::string& name) {
  if (view == nullptr) return false;
  for (const ViewPageItem& item : view->viewPageItems) {
    if (item.displayName() == name) return true;
  }
  return false;
}

// Unique templates whose roots carry injectable components of one exact type: the first met wins.
void CheckRegistry(const Context& c) {
  std::map<std::type_index, std::string> firstTemplate;
  std::set<const engine::Template*> seen;
  auto visit = [&](const ViewPageItem& item, const std::string& label) {
    engine::Template* t = item.viewElementObject.Get();
    pages::ViewElement* element = t != nullptr ? t->Root().GetComponent<pages::ViewElement>() : nullptr;
    if (element == nullptr || !element->IsUnique || !seen.insert(t).second) return;
    for (const auto& component : t->Root().Components()) {
      if (dynamic_cast<pages::IViewElementInjectable*>(component.get()) == nullptr) continue;
      const engine::Component& exact = *component;
      auto [it, fresh] = firstTemplate.emplace(std::type_index(typeid(exact)), t->Root().Name());
      if (!fresh) {
        c.Warn(label, "viewElementObject",
               "template:" + t->Root().Name() + " carries a " + engine::TypeName(exact) + " as template:" + it->second +
                   " does; the first met is registered");
      }
    }
  };
  for (std::size_t s = 0; s < c.asset.viewStates.size(); ++s) {
    const auto& state = c.asset.viewStates[s].viewState;
    const std::string viewLabel = ContentValidator::Label("viewStates", s, state.name);
    for (std::size_t i = 0; i < state.viewPageItems.size(); ++i) visit(state.viewPageItems[i], ItemLabel(viewLabel, i, state.viewPageItems[i]));
  }
  for (std::size_t p = 0; p < c.asset.viewPages.size(); ++p) {
    const auto& page = c.asset.viewPages[p].viewPage;
    const std::string viewLabel = ContentValidator::Label("viewPages", p, page.name);
    for (std::size_t i = 0; i < page.viewPageItems.size(); ++i) visit(page.viewPageItems[i], ItemLabel(viewLabel, i, page.viewPageItems[i]));
  }
}

void CheckRequirements(const Context& c) {
  using R = pages::PageRequirements;
  for (const R::Requirement& r : R::All()) {
    switch (r.what) {
      case R::Requirement::What::Page: {
        const bool state = r.kind == R::Kind::State;
        if (r.kind == R::Kind::BreakPoint) {
          const auto& list = c.asset.globalSetting.userBreakPoints;
          if (std::find(list.begin(), list.end(), r.name) == list.end()) {
            c.Error("globalSetting", "userBreakPoints", "the break point \"" + r.name + "\" that the game sets is not listed");
          }
          break;
        }
        const View* view = FindView(c.asset, r.name, state);
        if (view == nullptr) {
          c.Error(state ? "viewStates" : "viewPages", "name",
                  std::string("the game needs the ") + (state ? "state" : "page") + " \"" + r.name + "\"");
          break;
        }
        if (!state) {
          const bool overlay = static_cast<const ViewPage*>(view)->viewPageType == pages::ViewPageType::Overlay;
          if (overlay != (r.kind == R::Kind::Overlay)) {
            c.Error("viewPages", "viewPageType",
                    "the game needs \"" + r.name + "\" as " + (r.kind == R::Kind::Overlay ? "an overlay page" : "a full page"));
          }
        }
        break;
      }
      case R::Requirement::What::Item:
        if (!HasItemNamed(FindView(c.asset, r.name, false), r.detail) && !HasItemNamed(FindView(c.asset, r.name, true), r.detail)) {
          c.Error("viewPages", "viewPageItems", "the game needs the item \"" + r.detail + "\" in \"" + r.name + "\"");
        }
        break;
      case R::Requirement::What::UniqueComponent: {
        bool found = false;
        if (const View* view = FindView(c.asset, r.name, false)) {
          for (const ViewPageItem& item : view->viewPageItems) {
            engine::Template* t = item.viewElementObject.Get();
            auto* element = t != nullptr ? t->Root().GetComponent<pages::ViewElement>() : nullptr;
            if (element == nullptr || !element->IsUnique) continue;
            for (const auto& component : t->Root().Components()) {
              if (engine::TypeName(*component) == r.detail) found = true;
            }
          }
        }
        if (!found) {
          c.Error("viewPages", "viewPageItems",
                  "the game needs a unique element with a " + r.detail + " in \"" + r.name + "\"");
        }
        break;
      }
    }
  }
}

}  // namespace

void PageAssetValidator::Check(const GameContent& content, ContentErrors& errors) {
  if (!content.pages || content.Broken(PageAssetReader::kType)) return;
  const Context c{*content.pages, errors, content.FileOf(PageAssetReader::kType)};
  const PageSystemSaveData& asset = c.asset;

  CheckUniqueNames(c, asset.viewStates, "viewStates", "state", [](const auto& e) -> const std::string& { return e.viewState.name; });
  CheckUniqueNames(c, asset.viewPages, "viewPages", "page", [](const auto& e) -> const std::string& { return e.viewPage.name; });

  const pages::PageSystemBaseSetting& setting = asset.globalSetting;
  if (!setting.UIRoot) {
    c.Error("globalSetting", "UIRoot", "missing");
  } else if (setting.UIRoot->Root().GetComponent<ui::Canvas>() == nullptr) {
    c.Error("globalSetting", "UIRoot", "the root of template:" + setting.UIRoot->Root().Name() + " has no Canvas");
  }
  std::set<std::string> listed;
  for (const std::string& name : setting.userBreakPoints) {
    if (!listed.insert(name).second) c.Error("globalSetting", "userBreakPoints", "\"" + name + "\" is listed twice");
  }

  std::set<std::string> usedBreakPoints;
  for (std::size_t s = 0; s < asset.viewStates.size(); ++s) {
    const auto& state = asset.viewStates[s].viewState;
    CheckItems(c, state, ContentValidator::Label("viewStates", s, state.name), usedBreakPoints);
  }
  for (std::size_t p = 0; p < asset.viewPages.size(); ++p) {
    const ViewPage& page = asset.viewPages[p].viewPage;
    const std::string label = ContentValidator::Label("viewPages", p, page.name);
    CheckItems(c, page, label, usedBreakPoints);
    const View* state = page.viewState.empty() ? nullptr : FindView(asset, page.viewState, true);
    if (!page.viewState.empty() && state == nullptr) c.Error(label, "viewState", "no state is named \"" + page.viewState + "\"");
    const std::string& first = page._firstSelectSetting.viewPageItemId;
    if (!first.empty() && !HasItemId(&page, first)) {
      c.Error(label, "_firstSelectSetting", "viewPageItemId \"" + first + "\" is no item of the page");
    }
    for (std::size_t k = 0; k < page.navigationDatasForViewState.size(); ++k) {
      const std::string& id = page.navigationDatasForViewState[k].viewPageItemId;
      if (!HasItemId(state, id)) {
        c.Error(label + "." + ContentValidator::Label("navigationDatasForViewState", k), "viewPageItemId",
                "\"" + id + "\" is no item of the page's state");
      }
    }
  }

  // Ids are unique across the asset.
  std::map<std::string, std::string> ids;
  auto checkIds = [&](const View& view, const std::string& viewLabel) {
    for (std::size_t i = 0; i < view.viewPageItems.size(); ++i) {
      const ViewPageItem& item = view.viewPageItems[i];
      const std::string label = ItemLabel(viewLabel, i, item);
      auto [it, fresh] = ids.emplace(item.Id, label);
      if (!fresh) c.Error(label, "Id", "repeats the id \"" + item.Id + "\" of " + it->second);
    }
  };
  for (std::size_t s = 0; s < asset.viewStates.size(); ++s) {
    checkIds(asset.viewStates[s].viewState, ContentValidator::Label("viewStates", s, asset.viewStates[s].viewState.name));
  }
  for (std::size_t p = 0; p < asset.viewPages.size(); ++p) {
    checkIds(asset.viewPages[p].viewPage, ContentValidator::Label("viewPages", p, asset.viewPages[p].viewPage.name));
  }

  for (const std::string& name : usedBreakPoints) {
    if (!listed.count(name)) c.Warn("globalSetting", "userBreakPoints", "the break point \"" + name + "\" is used by an item but not listed");
  }
  CheckRegistry(c);
  CheckRequirements(c);
  PageBindingValidator::Check(asset, c.file, errors);
}

}  // namespace content
