#pragma once
// The privacy and settings screen, on a canvas of its own above the HUD: a dark cover, a card
// with the privacy note, and a close button. Orvix::ShowSettingsView opens it.
namespace engine {
class Scene;
}

namespace content {

class SettingsScreenContent {
 public:
  static constexpr int kSortingOrder = 100;
  static void Build(engine::Scene& scene);
};

}  // namespace content
