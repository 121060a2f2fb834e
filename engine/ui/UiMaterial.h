#pragma once
// Look overrides for an Image, the interface's stand-in for swapping its material:
// Grey for a disabled button, Shiny for an offer that should catch the eye.
namespace engine {

enum class UiMaterial { Normal, Grey, Shiny };

}  // namespace engine
