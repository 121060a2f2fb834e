#pragma once
// A picture in its rectangle: a procedural Sprite (rounded rectangle with a look) tinted by
// the colour. Filled images draw only a share of it, for progress bars and timers: from one
// edge (Horizontal, Vertical) or as a pie (Radial360) from an origin edge, by fillAmount.
// SetMaterial swaps its look (grey, shiny); effectAmount says how strong that look is.
#include "engine/tween/Tween.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/UiMaterial.h"

namespace engine {

class Image : public Graphic {
 public:
  enum class Type { Simple, Filled };
  enum class FillMethod { Horizontal, Vertical, Radial360 };
  // Horizontal fills start Left or Right, vertical ones Bottom or Top; radial ones from any edge.
  enum class FillOrigin { Left, Right, Bottom, Top };

  Image() = default;
  explicit Image(Sprite sprite) : sprite(std::move(sprite)) {}

  Sprite sprite;
  Type type = Type::Simple;
  FillMethod fillMethod = FillMethod::Horizontal;
  FillOrigin fillOrigin = FillOrigin::Left;
  bool fillClockwise = true;

  float fillAmount() const { return _fillAmount; }
  void SetFillAmount(float amount);  // clamped to 0..1
  // The fill to `to` over duration seconds (game time: fill bars count game durations).
  Tween DOFillAmount(float to, float duration);

  UiMaterial material() const { return _material; }
  void SetMaterial(UiMaterial material) { _material = material; }
  float effectAmount = 1.f;  // 0..1: how grey, how shiny

  // The colour it is drawn in before its state tint and opacity: sprite x colour, with the material.
  Color DrawnColor() const;

  void Paint(const UiPaintContext& context) override;

 private:
  float _fillAmount = 1.f;
  UiMaterial _material = UiMaterial::Normal;
};

}  // namespace engine
