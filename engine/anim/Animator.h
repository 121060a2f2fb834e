#pragma once
// Stand-in for the engine's animation controller: named states of a set length, some
// looping, with events at normalised moments (a turret's "Shoot" call at its firing
// moment), triggers that switch states through transitions, and play requests. Content
// code registers the states; the animator advances in Update with scaled time, so it is
// frozen at time scale 0, and fires each event once per pass of its moment (across loop
// wraps too, and in moment order when several fall in one frame). Nothing is drawn.
// It keeps its state while its object is inactive.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/Component.h"

namespace engine {

class Animator : public Component {
 public:
  static constexpr int kMaxLayers = 8;
  static constexpr const char* kAnyState = "Any";

  // The engine's name-to-identifier hash for states and parameters.
  static int StringToHash(std::string_view name);

  Animator();

  // Registering (content code). Names are unique; registering a name again updates it.
  Animator& AddState(std::string name, float lengthSeconds, bool loop);
  // callback runs when the state passes normalizedTime (0 = start, 1 = end).
  Animator& AddEvent(std::string_view stateName, float normalizedTime, std::function<void()> callback);
  // fromState may be "Any". The trigger switches to toState from its start.
  Animator& AddTransition(std::string_view fromState, std::string_view trigger, std::string_view toState);
  // A state that does not loop goes on to toState when it reaches its end.
  Animator& AddExitTransition(std::string_view fromState, std::string_view toState);
  // Enters the state on layer 0 now (what the controller shows before anything is played).
  Animator& SetDefaultState(std::string_view stateName);
  bool HasState(std::string_view stateName) const;

  // Restarts the state from normalizedTime, whatever was playing on that layer.
  void Play(std::string_view stateName, int layer = 0, float normalizedTime = 0.f);
  // A trigger stays set until a transition takes it (or it is reset).
  void SetTrigger(std::string_view name);
  void SetTrigger(int id);
  void ResetTrigger(std::string_view name);
  void ResetTrigger(int id);

  float speed() const { return _speed; }
  void SetSpeed(float speed);
  // Empty when nothing plays on the layer.
  const std::string& CurrentState(int layer = 0) const;
  bool IsInState(std::string_view stateName, int layer = 0) const;
  // Passes of the current state so far: 0.5 = half way; a looping state's second pass reads 1.x.
  float normalizedTime(int layer = 0) const;

  void Update() override;

 private:
  struct Event {
    float at;
    std::function<void()> callback;
  };
  struct State {
    std::string name;
    int hash;
    float length;
    bool loop;
    int exitTo = -1;
    std::vector<Event> events;  // by moment
  };
  struct Transition {
    int from;  // -1: any state
    int trigger;
    int to;
  };
  struct Layer {
    int state = -1;
    float time = 0.f;     // seconds into the current state, all passes counted
    bool fresh = false;   // just entered: an event at the entry moment still fires
    uint32_t serial = 0;  // grows at every state entry, so a callback that plays another state ends the pass
  };

  int FindState(std::string_view name) const;
  bool ValidLayer(int layer, const char* operation) const;
  void Enter(int layer, int state, float normalizedTime);
  void TakeTriggers();
  void Step(int layer, float dt);
  // Fires the events met between two moments (normalised, all passes counted); false when a
  // callback switched the layer to another state.
  bool FireEvents(int layer, float from, float to, bool includeFrom);

  std::vector<State> _states;
  std::vector<Transition> _transitions;
  std::vector<int> _triggers;
  Layer _layers[kMaxLayers];
  int _layerCount = 1;
  float _speed = 1.f;
};

}  // namespace engine
