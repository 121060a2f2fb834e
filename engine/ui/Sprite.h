#pragma once
// A procedural face for an Image: a rounded rectangle with a colour and a look, named so that
// callers can tell faces apart (a locked and an unlocked face of one button compare unequal).
// There are no bitmaps: the interface is drawn from shapes and text.
#include <string>

#include "engine/render/Color.h"

namespace engine {

enum class SpriteLook {
  Flat,    // one colour
  Raised,  // a darker lip along the bottom and a light gloss on top: the pressable look
  Glossy,  // a light gloss on top only (panels, badges)
};

struct Sprite {
  static constexpr float kRound = -1.f;  // corner radius of half the shorter side: pills, circles

  std::string name;
  Color color = Colors::White;  // multiplied by the image's colour
  float cornerRadius = 0.f;     // canvas units, or kRound
  SpriteLook look = SpriteLook::Flat;
  bool shadow = false;  // a soft shadow below it
  Color borderColor = Colors::Clear;
  float borderWidth = 0.f;  // canvas units, inside the rectangle

  bool operator==(const Sprite& other) const { return name == other.name; }

  // Ready-made faces in the game's hyper-casual style.
  static Sprite Button(std::string name, Color color, float cornerRadius = 22.f) {
    return {std::move(name), color, cornerRadius, SpriteLook::Raised, true};
  }
  static Sprite Panel(std::string name, Color color, float cornerRadius = 28.f) {
    return {std::move(name), color, cornerRadius, SpriteLook::Flat, true};
  }
  static Sprite Circle(std::string name, Color color) {
    return {std::move(name), color, kRound, SpriteLook::Glossy, true};
  }
  static Sprite Pill(std::string name, Color color) {
    return {std::move(name), color, kRound, SpriteLook::Flat, false};
  }
};

}  // namespace engine
