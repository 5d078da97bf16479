#pragma once
// The rules the page asset must keep: unique names and ids, states that exist, templates that carry a
// ViewElement, navigation ids of the page's own items, break points, animator clips, the registry of
// unique components, and the names that code relies on (PageRequirements).
namespace content {

class ContentErrors;
struct GameContent;

class PageAssetValidator {
 public:
  static void Check(const GameContent& content, ContentErrors& errors);
};

}  // namespace content
