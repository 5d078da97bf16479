#pragma once
// Driver paths over the page controller's lookups: "page:<Page>/<item>[/path]" and
// "state:<State>/<item>[/path]" address the live element of an item, or a node below it; a "#<key>"
// suffix addresses the node under that key of the first active ReferenceLinker at or below it.
namespace testsupport {

class UiDriver;

class PageAddressing {
 public:
  static void Install(UiDriver& driver);
};

}  // namespace testsupport
