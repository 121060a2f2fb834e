/*
 * Creates scene objects under a given parent and returns the part a caller may want to adjust. The
 * helpers build on one another: Box places a rectangle, Panel puts a face on it, PushButton makes
 * that pressable, and the icons are assembled from small shapes made by Flat. Later children are
 * drawn over earlier ones, so the order of calls inside an icon decides what covers what. Nothing
 * is kept between calls.
 */
#include "content/ui/HudWidgets.h"

#include <algorithm>

#include "content/ui/HudStyle.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace content {
namespace {

constexpr glm::vec2 kCentre{0.5f, 0.5f};

// One piece of an icon, centred in its parent. It takes no taps, so an icon on a button leaves the
// press to the button.
engine::Image& Flat(engine::GameObject& parent, std::string name, engine::Color color, float radius, glm::vec2 position,
                    glm::vec2 size) {
  // Passes a copy of the name, because the next line moves the string into the sprite.
  engine::RectTransform& box = HudWidgets::Box(parent, name, kCentre, position, size);
  engine::Image& image = box.gameObject().AddComponent<engine::Image>(engine::Sprite{std::move(name), color, radius});
  image.raycastTarget = false;
  return image;
}

}  // namespace

engine::RectTransform& HudWidgets::Box(engine::GameObject& parent, std::string name, glm::vec2 anchor,
                                       glm::vec2 position, glm::vec2 size) {
  // The position is the offset between matching points of the parent and the box: an anchor of {1,
  // 1} with {-12, -16} puts the box's top right corner 12 left of and 16 below the parent's.
  return engine::RectTransform::Create(parent, std::move(name)).Place(anchor, position, size);
}

engine::Image& HudWidgets::Panel(engine::GameObject& parent, std::string name, const engine::Sprite& face,
                                 glm::vec2 anchor, glm::vec2 position, glm::vec2 size, bool raycast) {
  engine::Image& image =
      Box(parent, std::move(name), anchor, position, size).gameObject().AddComponent<engine::Image>(face);
  image.raycastTarget = raycast;
  return image;
}

engine::Text& HudWidgets::Label(engine::GameObject& parent, std::string name, std::string text, float fontSize,
                                glm::vec2 offsetMin, glm::vec2 offsetMax) {
  engine::RectTransform& box = engine::RectTransform::Create(parent, std::move(name)).Stretch(offsetMin, offsetMax);
  engine::Text& label = box.gameObject().AddComponent<engine::Text>(std::move(text), fontSize);
  // Defaults for light text over the scene; callers with dark text set the outline back to 0. Best
  // fit lets long text shrink, with 11 as the smallest size.
  label.outlineWidth = 0.14f;
  label.bestFit = true;
  label.minFontSize = 11.f;
  return label;
}

engine::Button& HudWidgets::PushButton(engine::GameObject& parent, std::string name, const engine::Sprite& face,
                                       glm::vec2 anchor, glm::vec2 position, glm::vec2 size) {
  // Relies on Panel's default of raycast = true; without it the face would not receive the press.
  engine::GameObject& object = Panel(parent, std::move(name), face, anchor, position, size).gameObject();
  return object.AddComponent<engine::Button>();
}

engine::RectTransform& HudWidgets::Arrow(engine::GameObject& parent, std::string name, Direction direction,
                                         glm::vec2 position, glm::vec2 size, engine::Color color) {
  engine::RectTransform& box = Box(parent, name, kCentre, position, size);
  // Thin slices, each shorter than the last, towards the point.
  constexpr int kSlices = 14;
  // Length runs along the direction and breadth across it, so callers give size as width and
  // height whichever way the arrow points.
  const bool horizontal = direction == Direction::Left || direction == Direction::Right;
  const float length = horizontal ? size.x : size.y;
  const float breadth = horizontal ? size.y : size.x;
  const float step = length / kSlices;
  for (int i = 0; i < kSlices; ++i) {
    // For a right arrow of 30 by 34 the step is about 2.14: the first slice is centred at -13.93
    // with a span of 32.8, the last at 13.93 with a span of 1.2.
    const float along = -length * 0.5f + step * (i + 0.5f);  // from the base to the point
    // The floor of 1 keeps the point visible on small arrows: with a breadth of 16 the last slice
    // would be only 0.57.
    const float span = std::max(breadth * (1.f - (i + 0.5f) / kSlices), 1.f);
    // Left and Down mirror the positions, so the base changes side while the slice sizes stay the
    // same.
    const float sign = (direction == Direction::Right || direction == Direction::Up) ? 1.f : -1.f;
    const glm::vec2 at = horizontal ? glm::vec2(sign * along, 0.f) : glm::vec2(0.f, sign * along);
    // The extra 0.6 makes neighbouring slices overlap, so no hairline shows between them.
    const glm::vec2 slice = horizontal ? glm::vec2(step + 0.6f, span) : glm::vec2(span, step + 0.6f);
    Flat(box.gameObject(), name + "_" + std::to_string(i), color, std::min(step, span) * 0.5f, at, slice);
  }
  return box;
}

engine::RectTransform& HudWidgets::Coin(engine::GameObject& parent, std::string name, glm::vec2 anchor,
                                        glm::vec2 position, float diameter) {
  // For a diameter of 50 the face is 37 across and the sign has a font size of 28. The face sits 1
  // unit above the centre, which leaves more of the rim showing below it.
  engine::Image& rim = Panel(parent, name, engine::Sprite::Circle(name, {0.93f, 0.6f, 0.05f, 1.f}), anchor, position,
                             glm::vec2(diameter), false);
  engine::Image& face = Flat(rim.gameObject(), name + "_face", HudStyle::kGold, engine::Sprite::kRound, {0.f, 1.f},
                             glm::vec2(diameter * 0.74f));
  face.sprite.look = engine::SpriteLook::Glossy;
  engine::Text& sign = Label(face.gameObject(), name + "_sign", "$", diameter * 0.56f);
  sign.color = {1.f, 0.97f, 0.8f, 1.f};
  sign.outlineColor = {0.7f, 0.38f, 0.f, 1.f};
  sign.shadow = false;
  return *rim.rectTransform();
}

engine::RectTransform& HudWidgets::Lock(engine::GameObject& parent, std::string name, glm::vec2 anchor,
                                        glm::vec2 position, float diameter) {
  // For a diameter of 40 the shackle spans y -3.6 to 13.2 and the body -10.8 to 2.8, so the body
  // covers the lower part of the ring. The keyhole shares the body's centre and comes last to stay
  // on top.
  engine::Image& badge = Panel(parent, name, engine::Sprite::Circle(name, HudStyle::kMergeRed), anchor, position,
                               glm::vec2(diameter), false);
  badge.sprite.borderColor = HudStyle::kWhite;
  badge.sprite.borderWidth = 3.f;
  engine::GameObject& b = badge.gameObject();
  const float d = diameter;
  // The shackle: a white ring whose inside is the badge's red, half hidden by the body.
  engine::Image& shackle =
      Flat(b, name + "_shackle", HudStyle::kMergeRed, engine::Sprite::kRound, {0.f, d * 0.12f}, {d * 0.36f, d * 0.42f});
  shackle.sprite.borderColor = HudStyle::kWhite;
  // The minimum of 2 takes over below a diameter of about 28.6.
  shackle.sprite.borderWidth = std::max(d * 0.07f, 2.f);
  Flat(b, name + "_body", HudStyle::kWhite, d * 0.06f, {0.f, -d * 0.1f}, {d * 0.5f, d * 0.34f});
  Flat(b, name + "_keyhole", HudStyle::kMergeRed, engine::Sprite::kRound, {0.f, -d * 0.1f}, {d * 0.1f, d * 0.14f});
  return *badge.rectTransform();
}

engine::RectTransform& HudWidgets::TurretIcon(engine::GameObject& parent, std::string name, glm::vec2 position,
                                              float size, engine::Color color) {
  engine::RectTransform& box = Box(parent, name, kCentre, position, glm::vec2(size));
  engine::GameObject& b = box.gameObject();
  const float s = size;
  const engine::Color dark{0.16f, 0.18f, 0.32f, 1.f};
  // Comes before the head so that the head covers its inner end: at size 52 the barrel runs from x
  // -2.6 to 23.4 and the head ends at 10.4, leaving 13 units in view.
  Flat(b, name + "_barrel", HudStyle::kWhite, s * 0.06f, {s * 0.2f, s * 0.12f}, {s * 0.5f, s * 0.14f});
  Flat(b, name + "_base", dark, s * 0.08f, {0.f, -s * 0.36f}, {s * 0.8f, s * 0.18f});
  // Overlaps the base below and runs up under the head, so the three parts join without a gap.
  Flat(b, name + "_post", dark, s * 0.04f, {0.f, -s * 0.2f}, {s * 0.22f, s * 0.22f});
  engine::Image& head = Flat(b, name + "_head", color, s * 0.14f, {-s * 0.06f, s * 0.06f}, {s * 0.52f, s * 0.4f});
  head.sprite.borderColor = HudStyle::kWhite;
  head.sprite.borderWidth = std::max(s * 0.04f, 1.5f);
  return box;
}

}  // namespace content
