#pragma once
// Plays frames until a condition holds, for tests that wait on the game rather than count
// frames: pred is checked before each frame and once more at the end.
namespace test {

// runner is anything with Frames(int) of 1/60 s (an engine or a game session). True as soon
// as pred holds; false when maxSeconds of frames pass without it.
template <class Runner, class Pred>
bool RunUntil(Runner& runner, Pred pred, double maxSeconds) {
  const int frames = static_cast<int>(maxSeconds * 60.0);
  for (int i = 0; i < frames; ++i) {
    if (pred()) return true;
    runner.Frames(1);
  }
  return pred();
}

}  // namespace test
