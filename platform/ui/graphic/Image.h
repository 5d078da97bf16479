#pragma once
// A sprite on a canvas: simple, sliced by the sprite's border, or filled (horizontal, vertical, radial
// over 90, 180 or 360 degrees). Without a sprite it draws a white quad. Its preferred size is the
// sprite's pixel size.
#include <memory>

#include "platform/ui/graphic/Graphic.h"
#include "platform/ui/layout/LayoutSource.h"

namespace render {
class Sprite;
}

namespace ui {

enum class ImageType { Simple, Sliced, Filled };
enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };

// Fill origins, by method: Horizontal Left 0 / Right 1; Vertical Bottom 0 / Top 1; Radial90 BottomLeft 0,
// TopLeft 1, TopRight 2, BottomRight 3; Radial180 Bottom 0, Left 1, Top 2, Right 3; Radial360 Bottom 0,
// Right 1, Top 2, Left 3.
class Image : public engine::Cloneable<Image, Graphic>, public LayoutSource {
 public:
  const std::shared_ptr<render::Sprite>& Sprite() const { return sprite_; }
  void SetSprite(std::shared_ptr<render::Sprite> sprite);
  ImageType Type() const { return type_; }
  void SetType(ImageType type);
  FillMethod GetFillMethod() const { return fillMethod_; }
  void SetFillMethod(FillMethod method);
  int FillOrigin() const { return fillOrigin_; }
  void SetFillOrigin(int origin);
  float FillAmount() const { return fillAmount_; }
  void SetFillAmount(float amount);
  bool FillClockwise() const { return fillClockwise_; }
  void SetFillClockwise(bool clockwise);
  bool PreserveAspect() const { return preserveAspect_; }
  void SetPreserveAspect(bool preserve);

  std::shared_ptr<render::TextureBase> MainTexture() const override;

  float PreferredWidth() const override;
  float PreferredHeight() const override;

 protected:
  void PopulateMesh(UiMesh& mesh) override;

 private:
  void Changed();
  engine::Rect DrawingRect() const;
  engine::Rect SpriteUv() const;
  void AddSimple(UiMesh& mesh, const engine::Rect& r) const;
  void AddSliced(UiMesh& mesh, const engine::Rect& r) const;
  void AddFilled(UiMesh& mesh, const engine::Rect& r) const;
  void AddRadial(UiMesh& mesh, const engine::Rect& r) const;

  std::shared_ptr<render::Sprite> sprite_;
  ImageType type_ = ImageType::Simple;
  FillMethod fillMethod_ = FillMethod::Radial360;
  int fillOrigin_ = 0;
  float fillAmount_ = 1.0f;
  bool fillClockwise_ = true;
  bool preserveAspect_ = false;
};

}  // namespace ui
