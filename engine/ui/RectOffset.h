#pragma once
// Padding inside a rectangle, in canvas units.
namespace engine {

struct RectOffset {
  float left = 0.f, right = 0.f, top = 0.f, bottom = 0.f;
};

}  // namespace engine
