#pragma once
// A material instance: a name (content code looks materials up by it) and a colour.
// Objects own their instances; others may point at them only within a frame.
#include <string>

#include "engine/render/Color.h"

namespace engine {

struct Material {
  std::string name;
  Color color = Colors::White;
  float emission = 0.f;
};

}  // namespace engine
