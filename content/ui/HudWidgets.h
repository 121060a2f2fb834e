#pragma once
// Small builders for the HUD's widgets: boxes, faces, outlined labels, buttons, and the few
// drawn icons (arrows, coin, lock, turret) made from rounded rectangles, since the interface
// has no bitmaps.
#include <glm/vec2.hpp>
#include <string>

#include "engine/render/Color.h"
#include "engine/ui/Sprite.h"

namespace engine {
class Button;
class GameObject;
class Image;
class RectTransform;
class Text;
}  // namespace engine

namespace content {

class HudWidgets {
 public:
  enum class Direction { Left, Right, Up, Down };

  // A rectangle anchored and pivoted at `anchor` of its parent.
  static engine::RectTransform& Box(engine::GameObject& parent, std::string name, glm::vec2 anchor, glm::vec2 position,
                                    glm::vec2 size);
  // The same with a face; the face stops taps on the game unless raycast is false.
  static engine::Image& Panel(engine::GameObject& parent, std::string name, const engine::Sprite& face,
                              glm::vec2 anchor, glm::vec2 position, glm::vec2 size, bool raycast = true);
  // A label stretched over its parent, inset by (left, bottom) / (right, top) offsets.
  static engine::Text& Label(engine::GameObject& parent, std::string name, std::string text, float fontSize,
                             glm::vec2 offsetMin = glm::vec2(0.f), glm::vec2 offsetMax = glm::vec2(0.f));
  static engine::Button& PushButton(engine::GameObject& parent, std::string name, const engine::Sprite& face,
                                    glm::vec2 anchor, glm::vec2 position, glm::vec2 size);

  // A solid triangle pointing `direction`, centred in a box of that size.
  static engine::RectTransform& Arrow(engine::GameObject& parent, std::string name, Direction direction,
                                      glm::vec2 position, glm::vec2 size, engine::Color color);
  static engine::RectTransform& Coin(engine::GameObject& parent, std::string name, glm::vec2 anchor, glm::vec2 position,
                                     float diameter);
  static engine::RectTransform& Lock(engine::GameObject& parent, std::string name, glm::vec2 anchor, glm::vec2 position,
                                     float diameter);
  static engine::RectTransform& TurretIcon(engine::GameObject& parent, std::string name, glm::vec2 position, float size,
                                           engine::Color color);
};

}  // namespace content
