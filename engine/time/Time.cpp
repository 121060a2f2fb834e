/*
 * Advances a clock frame by frame and hands out its values through static calls that read one
 * shared current clock, which must be set before they are used.
 */
#include "engine/time/Time.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {
Clock* current = nullptr;
}

// Only the delta is capped: 0.5 real seconds under a cap of 0.1 and a scale of 2 add 0.5 to
// unscaledTime but 0.2 to time.
void Clock::BeginFrame(double realSeconds) {
  realSeconds = std::max(0.0, realSeconds);
  ++frameCount;
  unscaledDeltaTime = static_cast<float>(std::min<double>(realSeconds, maximumDeltaTime));
  unscaledTime += realSeconds;
  deltaTime = unscaledDeltaTime * timeScale;
  time += deltaTime;
}

bool Clock::TakeFixedStep() {
  // A small tolerance keeps 1/60 s frames from drifting a step late.
  if (fixedTime + fixedDeltaTime > time + 1e-7) return false;
  // One step per call: with time at 0.05 and steps of 0.02, two calls succeed and 0.01 carries
  // over.
  fixedTime += fixedDeltaTime;
  return true;
}

void Time::SetCurrent(Clock* clock) { current = clock; }
Clock& Time::clock() { return *current; }
float Time::deltaTime() { return current->inFixedStep ? current->fixedDeltaTime : current->deltaTime; }
float Time::unscaledDeltaTime() { return current->unscaledDeltaTime; }
float Time::fixedDeltaTime() { return current->fixedDeltaTime; }
float Time::time() { return static_cast<float>(current->time); }
float Time::unscaledTime() { return static_cast<float>(current->unscaledTime); }
double Time::timeAsDouble() { return current->time; }
float Time::timeScale() { return current->timeScale; }
void Time::SetTimeScale(float scale) {
  // NaN or infinity falls back to 1, a negative scale to 0.
  current->timeScale = std::isfinite(scale) ? std::max(0.f, scale) : 1.f;
}
uint64_t Time::frameCount() { return current->frameCount; }
int Time::targetFrameRate() { return current->targetFrameRate; }
void Time::SetTargetFrameRate(int fps) { current->targetFrameRate = fps; }

}  // namespace engine
