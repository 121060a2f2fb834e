#pragma once
// A simple player for balancing runs: taps bricks about ten times a second and buys what its
// policy chooses, through the same buttons' rules and operations as a player; takes the first
// card of a skill panel and declines the rest.
#include <map>
#include <nlohmann/json.hpp>
#include <string>

#include "design/BotPolicy.h"

namespace app {

class GameSession;

class AutoplayBot {
 public:
  // Which offers it takes; pop-ups it does not take are declined, so play goes on.
  enum class Offers { Never, Free, Always };
  static Offers ParseOffers(const std::string& setting);

  explicit AutoplayBot(Offers offers = Offers::Never,
                       design::BotPolicy::Kind policy = design::BotPolicy::Kind::Greedy)
      : _offers(offers), _policy(policy) {}

  // Feeds this frame's input and purchases; call before every frame.
  void BeforeFrame(GameSession& session);
  // What it did: its policy, taps, and presses by button name.
  nlohmann::ordered_json Report() const;
  // Purchases made so far (turrets, routes, merges, income levels, maps).
  int Purchases() const;
  // Boosts and pop-up offers taken so far (declines not counted).
  int BoostsTaken() const;
  design::BotPolicy::Kind policy() const { return _policy; }

 private:
  void Buy();
  bool AnswerSkillPanel();
  void TakeOffers();
  bool Press(const char* name);

  Offers _offers;
  design::BotPolicy::Kind _policy;

  long _frame = 0;
  bool _pressing = false;
  int _taps = 0;
  int _skills = 0;
  std::map<std::string, int> _bought;
};

}  // namespace app
