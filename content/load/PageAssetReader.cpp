#include "content/load/PageAssetReader.h"

#include "content/load/ContentRefs.h"
#include "content/load/GameContent.h"
#include "content/load/JsonRecord.h"
#include "content/load/JsonValue.h"
#include "content/load/PageEnumNames.h"
#include "pages/asset/PageSystemSaveData.h"
#include "platform/engine/asset/DataAsset.h"
#include "platform/engine/scene/Template.h"

namespace content {
namespace {

using pages::PageSystemSaveData;

// `member[index] "name"` from the name found at `path` inside the element.
std::string LabelOf(const JsonRecord& parent, const std::string& member, std::size_t index, const Json& element,
                    std::initializer_list<const char*> path) {
  std::string label = parent.ChildLabel(member, index, Json());
  const Json* at = &element;
  for (const char* step : path) {
    if (!at->is_object()) return label;
    auto it = at->find(step);
    if (it == at->end()) return label;
    at = &*it;
  }
  if (at->is_string() && !at->get_ref<const std::string&>().empty()) label += " \"" + at->get<std::string>() + "\"";
  return label;
}

bool ReadTemplate(JsonRecord& r, const char* member, engine::Ref<engine::Template>& out) {
  const Json* value = r.Take(member);
  if (value == nullptr) return false;
  std::string name;
  std::string error;
  if (!ReadRefName(*value, "template", name, error)) {
    r.Error(member, error);
    return true;
  }
  if (name.empty()) {
    out = nullptr;
    return true;
  }
  engine::Template* found = engine::Template::Find(name);
  if (found == nullptr) {
    r.Error(member, "template:" + name + " does not exist");
    return true;
  }
  out = found;
  return true;
}

// Members kept only as null.
void TakeNull(JsonRecord& r, const char* member) {
  const Json* value = r.Take(member);
  if (value != nullptr && !value->is_null()) r.Error(member, "must be null, got " + JsonKindName(*value));
}

void ReadObjectReference(JsonRecord& r, const char* member, engine::Ref<engine::Object>& out) {
  const Json* value = r.Take(member);
  if (value == nullptr || value->is_null()) return;
  if (!value->is_string()) {
    r.Error(member, "expected a reference or null, got " + JsonKindName(*value));
    return;
  }
  const auto parsed = ContentRefs::Parse(value->get_ref<const std::string&>());
  if (!parsed || (parsed->kind != "sprite" && parsed->kind != "template" && parsed->kind != "asset")) {
    r.Error(member, value->dump() + " is not a reference \"sprite:<name>\", \"template:<name>\" or \"asset:<name>\"");
    return;
  }
  engine::Object* object = nullptr;
  if (parsed->kind == "sprite") object = r.Context().refs.Sprite(parsed->name);
  if (parsed->kind == "template") object = engine::Template::Find(parsed->name);
  if (parsed->kind == "asset") object = r.Context().refs.Asset(parsed->name);
  if (object == nullptr) {
    r.Error(member, value->get<std::string>() + " does not exist");
    return;
  }
  out = object;
}

void ReadComponentData(JsonRecord& r, pages::PageSystemComponentData& out) {
  r.Optional("targetTransformPath", out.targetTransformPath);
  r.Optional("targetComponentType", out.targetComponentType);
  r.Optional("targetPropertyName", out.targetPropertyName);
}

void ReadPropertyOverride(JsonRecord& r, pages::PropertyOverride& out) {
  r.Optional("defaultBindingFlags", out.defaultBindingFlags);
  r.Optional("s_Type", out.s_Type);
  ReadObjectReference(r, "ObjectReferenceValue", out.ObjectReferenceValue);
  r.Optional("StringValue", out.StringValue);
}

void ReadOverrideData(JsonRecord& r, pages::ViewElementPropertyOverrideData& out) {
  ReadComponentData(r, out);
  ReadRecord(r, "Value", out.Value, false, ReadPropertyOverride);
}

void ReadEventData(JsonRecord& r, pages::ViewElementEventData& out) {
  ReadComponentData(r, out);
  r.Optional("scriptName", out.scriptName);
  r.Optional("methodName", out.methodName);
}

void ReadNavigationData(JsonRecord& r, pages::ViewElementNavigationData& out) {
  ReadComponentData(r, out);
  r.Optional("mode", out.mode);
}

void ReadNavigationTarget(JsonRecord& r, pages::ViewElementNavigationTarget& out) {
  ReadComponentData(r, out);
  r.Optional("viewPageItemId", out.viewPageItemId);
}

void ReadStateNavigation(JsonRecord& r, pages::ViewElementNavigationDataViewState& out) {
  r.Optional("viewPageItemId", out.viewPageItemId);
  ReadRecords(r, "navigationDatas", out.navigationDatas, false, ReadNavigationData);
}

void ReadRectData(JsonRecord& r, pages::PageSystemRectTransformData& out) {
  r.Optional("localScale", out.localScale);
  r.Optional("localEulerAngles", out.localEulerAngles);
  r.Optional("anchoredPosition", out.anchoredPosition);
  r.Optional("pivot", out.pivot);
  r.Optional("sizeDelta", out.sizeDelta);
  r.Optional("anchorMin", out.anchorMin);
  r.Optional("anchorMax", out.anchorMax);
}

void ReadPlacement(JsonRecord& r, pages::ViewElementTransform& out) {
  TakeNull(r, "parent");
  r.Optional("parentPath", out.parentPath);
  ReadRecord(r, "rectTransformData", out.rectTransformData, false, ReadRectData);
  r.Optional("rectTransformFlag", out.rectTransformFlag);
}

void ReadBreakPointPlacement(JsonRecord& r, pages::BreakPointViewElementTransform& out) {
  r.Optional("breakPointName", out.breakPointName);
  ReadRecord(r, "transformData", out.transformData, false, ReadPlacement);
}

void ReadItem(JsonRecord& r, pages::ViewPageItem& out) {
  r.Optional("Id", out.Id);
  r.Optional("name", out.name);
  if (!ReadTemplate(r, "viewElementObject", out.viewElementObject)) r.Error("viewElementObject", "missing");
  ReadRecords(r, "overrideDatas", out.overrideDatas, false, ReadOverrideData);
  ReadRecords(r, "eventDatas", out.eventDatas, false, ReadEventData);
  TakeNull(r, "parent");
  r.Optional("parentPath", out.parentPath);
  ReadRecord(r, "transformData", out.transformData, false, ReadRectData);
  r.Optional("transformFlag", out.transformFlag);
  ReadRecord(r, "defaultTransformDatas", out.defaultTransformDatas, false, ReadPlacement);
  ReadRecords(r, "breakPointViewElementTransforms", out.breakPointViewElementTransforms, false, ReadBreakPointPlacement);
  r.Optional("TweenTime", out.TweenTime);
  r.Optional("easeType", out.easeType);
  r.Optional("delayIn", out.delayIn);
  r.Optional("delayOut", out.delayOut);
  ReadRecords(r, "navigationDatas", out.navigationDatas, false, ReadNavigationData);
  r.Optional("excludePlatform", out.excludePlatform);
  r.Optional("sortingOrder", out.sortingOrder);
  out.GenerateId();
}

void ReadItems(JsonRecord& r, std::vector<pages::ViewPageItem>& out) {
  const Json* value = r.Take("viewPageItems");
  if (value == nullptr) return;
  if (!value->is_array()) {
    r.Error("viewPageItems", "expected an array, got " + JsonKindName(*value));
    return;
  }
  out.clear();
  for (std::size_t i = 0; i < value->size(); ++i) {
    const Json& element = (*value)[i];
    // Labelled by the name, else by the id.
    std::string label = LabelOf(r, "viewPageItems", i, element, {"name"});
    if (label == r.ChildLabel("viewPageItems", i, Json())) label = LabelOf(r, "viewPageItems", i, element, {"Id"});
    JsonRecord record(element, label, r.Context());
    pages::ViewPageItem item;
    if (record.Valid()) ReadItem(record, item);
    record.Finish();
    out.push_back(std::move(item));
  }
}

void ReadEdges(JsonRecord& r, pages::PerEdgeValues& out) {
  r.Optional("left", out.left);
  r.Optional("bottom", out.bottom);
  r.Optional("top", out.top);
  r.Optional("right", out.right);
  r.Optional("influence", out.influence);
  r.Optional("influenceLeft", out.influenceLeft);
  r.Optional("influenceBottom", out.influenceBottom);
  r.Optional("influenceTop", out.influenceTop);
  r.Optional("influenceRight", out.influenceRight);
}

void ReadState(JsonRecord& r, pages::ViewState& out) {
  r.Required("name", out.name);
  ReadItems(r, out.viewPageItems);
  r.Optional("targetFrameRate", out.targetFrameRate);
}

void ReadPage(JsonRecord& r, pages::ViewPage& out) {
  r.Required("name", out.name);
  ReadItems(r, out.viewPageItems);
  r.Optional("customPageTransitionWaitTime", out.customPageTransitionWaitTime);
  r.Optional("viewState", out.viewState);
  r.Optional("viewPageType", out.viewPageType);
  r.Optional("viewPageTransitionTimingType", out.viewPageTransitionTimingType);
  r.Optional("canvasSortOrder", out.canvasSortOrder);
  ReadRecord(r, "edgeValues", out.edgeValues, false, ReadEdges);
  r.Optional("flipPadding", out.flipPadding);
  r.Optional("IsNavigation", out.IsNavigation);
  ReadRecord(r, "_firstSelectSetting", out._firstSelectSetting, false, ReadNavigationTarget);
  ReadRecords(r, "navigationDatasForViewState", out.navigationDatasForViewState, false, ReadStateNavigation);
}

// The graph entry and its state or page share one label: `viewPages[2] "Store"`.
template <class Entry, class ReadFn>
void ReadEntries(JsonRecord& root, const char* member, const char* inner, std::vector<Entry>& out, ReadFn read) {
  const Json* value = root.Take(member);
  if (value == nullptr) return;
  if (!value->is_array()) {
    root.Error(member, "expected an array, got " + JsonKindName(*value));
    return;
  }
  for (std::size_t i = 0; i < value->size(); ++i) {
    const Json& element = (*value)[i];
    const std::string label = LabelOf(root, member, i, element, {inner, "name"});
    JsonRecord record(element, label, root.Context());
    Entry entry;
    if (record.Valid()) {
      record.Optional("nodePosition", entry.nodePosition);
      const Json* body = record.Take(inner);
      if (body == nullptr) {
        record.Error(inner, "missing");
      } else {
        JsonRecord view(*body, label, root.Context());
        if (view.Valid()) read(view, entry);
        view.Finish();
      }
    }
    record.Finish();
    out.push_back(std::move(entry));
  }
}

void ReadSetting(JsonRecord& r, pages::PageSystemBaseSetting& out) {
  r.Optional("UseNavigationSetting", out.UseNavigationSetting);
  r.Optional("ViewControllerObjectPath", out.ViewControllerObjectPath);
  ReadTemplate(r, "UIRoot", out.UIRoot);
  TakeNull(r, "UIRootScene");
  r.Optional("_maxWaitingTime", out._maxWaitingTime);
  r.Optional("minimumTimeInterval", out.minimumTimeInterval);
  r.Optional("userBreakPoints", out.userBreakPoints);
}

}  // namespace

void PageAssetReader::Read(JsonRecord& root, GameContent& content) {
  auto* asset = engine::DataAsset::Create<PageSystemSaveData>();
  asset->SetName(kAssetName);
  ReadRecord(root, "globalSetting", asset->globalSetting, false, ReadSetting);
  ReadEntries(root, "viewStates", "viewState", asset->viewStates,
              [](JsonRecord& r, pages::ViewStateSaveData& e) { ReadState(r, e.viewState); });
  ReadEntries(root, "viewPages", "viewPage", asset->viewPages,
              [](JsonRecord& r, pages::ViewPageSaveData& e) { ReadPage(r, e.viewPage); });
  ContentRefs::RegisterAsset(kAssetName, *asset);
  content.pages = asset;
}

}  // namespace content
