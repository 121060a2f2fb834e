#pragma once
// The income pop-ups: the pool object and its floating "income" labels, which drift up and
// fade while they show.
namespace engine {
class Scene;
}

namespace content {

class IncomePopUps {
 public:
  static constexpr float kRise = 0.6f;
  static void Build(engine::Scene& scene);
};

}  // namespace content
