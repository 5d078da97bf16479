#pragma once
// Reads pages.json ("$type": "PageSystemSaveData") into the page asset, registers it as asset:pages
// and keeps it in GameContent::pages. Templates are "template:<name>" and must exist.
namespace content {

class JsonRecord;
struct GameContent;

class PageAssetReader {
 public:
  static constexpr const char* kType = "PageSystemSaveData";
  static constexpr const char* kFile = "pages.json";
  static constexpr const char* kAssetName = "pages";

  static void Read(JsonRecord& root, GameContent& content);
};

}  // namespace content
