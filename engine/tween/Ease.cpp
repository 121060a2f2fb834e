/*
 * Turns linear progress into eased progress by handing it to the matching tweeny curve. EaseValue
 * settles both ends itself and picks the curve in a switch, and Run evaluates that curve over the
 * range 0 to 1, so the result is a fraction to blend with. No state is kept between calls.
 */
#include "engine/tween/Ease.h"

#include <tweeny/easing.h>

namespace engine {

namespace {
// run is a member template of a dependent type, so the call needs the template keyword. With start
// 0 and end 1, quadraticIn at t = 0.5 gives 0.25.
template <class Curve>
float Run(const Curve& curve, float t) {
  return curve.template run<float>(t, 0.f, 1.f);
}
}  // namespace

// A NaN t fails the t > 0 test and gives 0.
float EaseValue(Ease ease, float t) {
  // The curves' own end points are not all exact (exponential ones stop short of 0 and 1),
  // and tweens must land exactly on their targets.
  if (!(t > 0.f)) return 0.f;
  if (t >= 1.f) return 1.f;
  using namespace tweeny::easing;
  switch (ease) {
    case Ease::Linear: return Run(linear, t);
    case Ease::InSine: return Run(sinusoidalIn, t);
    case Ease::OutSine: return Run(sinusoidalOut, t);
    case Ease::InOutSine: return Run(sinusoidalInOut, t);
    case Ease::InQuad: return Run(quadraticIn, t);
    case Ease::OutQuad: return Run(quadraticOut, t);
    case Ease::InOutQuad: return Run(quadraticInOut, t);
    case Ease::InCubic: return Run(cubicIn, t);
    case Ease::OutCubic: return Run(cubicOut, t);
    case Ease::InOutCubic: return Run(cubicInOut, t);
    case Ease::InQuart: return Run(quarticIn, t);
    case Ease::OutQuart: return Run(quarticOut, t);
    case Ease::InOutQuart: return Run(quarticInOut, t);
    case Ease::InQuint: return Run(quinticIn, t);
    case Ease::OutQuint: return Run(quinticOut, t);
    case Ease::InOutQuint: return Run(quinticInOut, t);
    case Ease::InExpo: return Run(exponentialIn, t);
    case Ease::OutExpo: return Run(exponentialOut, t);
    case Ease::InOutExpo: return Run(exponentialInOut, t);
    case Ease::InCirc: return Run(circularIn, t);
    case Ease::OutCirc: return Run(circularOut, t);
    case Ease::InOutCirc: return Run(circularInOut, t);
    case Ease::InElastic: return Run(elasticIn, t);
    case Ease::OutElastic: return Run(elasticOut, t);
    case Ease::InOutElastic: return Run(elasticInOut, t);
    case Ease::InBack: return Run(backIn, t);
    case Ease::OutBack: return Run(backOut, t);
    case Ease::InOutBack: return Run(backInOut, t);
    case Ease::InBounce: return Run(bounceIn, t);
    case Ease::OutBounce: return Run(bounceOut, t);
    case Ease::InOutBounce: return Run(bounceInOut, t);
  }
  // Reached by a value outside the enumerators, which then runs linearly. Without a default label,
  // compilers can warn about an enumerator that has no case.
  return t;
}

}  // namespace engine
