#pragma once
// The clock of the engine: scaled and unscaled frame times, the time scale, the fixed step,
// the target frame rate. Read through the static Time facade from anywhere in a frame.
#include <cstdint>

namespace engine {

class Clock {
 public:
  // Starts a frame that lasted realSeconds.
  void BeginFrame(double realSeconds);
  // Consumes one fixed step if enough scaled time has gathered.
  bool TakeFixedStep();

  float timeScale = 1.f;
  float fixedDeltaTime = 0.02f;
  float maximumDeltaTime = 1.f / 3.f;
  int targetFrameRate = -1;

  float deltaTime = 0.f;
  float unscaledDeltaTime = 0.f;
  double time = 0.0;          // scaled seconds since start
  double unscaledTime = 0.0;  // real seconds since start
  double fixedTime = 0.0;
  uint64_t frameCount = 0;
  bool inFixedStep = false;
};

class Time {
 public:
  static void SetCurrent(Clock* clock);
  static Clock& clock();

  static float deltaTime();
  static float unscaledDeltaTime();
  static float fixedDeltaTime();
  static float time();
  static float unscaledTime();
  static double timeAsDouble();
  static float timeScale();
  static void SetTimeScale(float scale);
  static uint64_t frameCount();
  static int targetFrameRate();
  static void SetTargetFrameRate(int fps);
};

}  // namespace engine
