/*
 * Puts currency signs, prefixes and units around abbreviated or fixed-point numbers; Price is
 * built on Money, so a change to Money's format reaches both.
 */
#include "game/ui/HudTexts.h"

#include "game/core/Brevant.h"

namespace game {

std::string HudTexts::Money(float money) { return Brevant::AbbrevationUtility::AbbreviateNumber(money, "F0"); }

std::string HudTexts::Price(float price) { return "$" + Money(price); }

std::string HudTexts::Rate(float perSecond) {
  return "$" + Brevant::AbbrevationUtility::AbbreviateNumber(perSecond, "F1") + "/sec";
}

std::string HudTexts::Level(int map) { return "LEVEL " + std::to_string(map); }

std::string HudTexts::Claim(float amount) { return "Claim $" + FormatFixed(amount, 0); }

}  // namespace game
