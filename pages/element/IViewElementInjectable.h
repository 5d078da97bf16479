#pragma once
// Marks a UI component that the controller registers by its exact type when it sits on the root of a
// unique element.
namespace pages {

class IViewElementInjectable {
 public:
  virtual ~IViewElementInjectable() = default;
};

}  // namespace pages
