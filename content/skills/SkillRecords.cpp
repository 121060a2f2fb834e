/*
 * Fills the resource registry with skill settings and turret icons from one constant table and two
 * small loops. Each table row is copied into a settings object and registered under its object
 * name, so adding or changing a skill means editing a row and not the code. The turret icons
 * follow from the map and level counts alone.
 */
#include "content/skills/SkillRecords.h"

#include <memory>
#include <string>

#include "content/fleet/FleetPalette.h"
#include "content/fleet/FleetTuning.h"
#include "engine/scene/Resources.h"
#include "game/core/SkillIcon.h"
#include "game/core/SkillSettings.h"

namespace content {
namespace {

using game::SkillIcon;
using game::SkillSettings;
using Type = SkillSettings::SkillTypes;

SkillIcon Icon(const std::string& name, engine::Color color, std::string glyph) {
  return {engine::Sprite::Circle(name, color), std::move(glyph)};
}

// Plain pointers suffice because each row is written with string literals, which live as long as
// the program.
struct Record {
  const char* objectName;
  Type type;
  const char* title;
  const char* description;
  const char* power;
  const char* eventKey;
  engine::Color color;
  const char* glyph;
  // Becomes hasDuration; only the bonus turret and the level-up are false, as their effect is not
  // bound to a time.
  bool timed;
};

// Object names begin with their place, so the load order mixes timed and permanent skills.
const Record kRecords[] = {
    {"Skill_1_DoubleShot", Type::DoubleShoot, "DOUBLE SHOT", "Every turret\nfires twice", "2X SHOTS",
     "skill_double_shot", {1.f, 0.55f, 0.1f, 1.f}, "x2", true},
    {"Skill_2_BonusTurret", Type::BonusTurret, "BONUS TURRET", "A free turret\njoins the fight", "",
     "skill_bonus_turret", {0.16f, 0.58f, 1.f, 1.f}, "+1", false},
    {"Skill_3_AutoSpin", Type::TowerAutoRotate, "AUTO SPIN", "The tower turns\nby itself", "AUTO",
     "skill_auto_spin", {0.2f, 0.78f, 0.72f, 1.f}, "@", true},
    {"Skill_4_PiercingShots", Type::HoleTurrets, "PIERCING", "Bullets break\nevery brick\nthey touch", "PIERCE",
     "skill_piercing_shots", {0.62f, 0.38f, 1.f, 1.f}, ">>", true},
    {"Skill_5_LevelUp", Type::TurretLevelUp, "LEVEL UP", "Your lowest\nturret goes\none level up", "",
     "skill_level_up", {0.16f, 0.8f, 0.42f, 1.f}, "UP", false},
    {"Skill_6_WideTap", Type::MultipleClickArea, "WIDE TAP", "A tap breaks\nthe bricks\naround it too", "3X AREA",
     "skill_wide_tap", {1.f, 0.27f, 0.62f, 1.f}, "(+)", true},
    {"Skill_7_MaxFireRate", Type::MaxFireRate, "RAPID FIRE", "Turrets shoot\nfour times\nas often", "4X RATE",
     "skill_rapid_fire", {0.96f, 0.22f, 0.3f, 1.f}, "x4", true},
    {"Skill_8_SpecialRoute", Type::SpecialRoute, "GLOW ROUTE", "The routes\nlight up", "GLOW", "skill_glow_route",
     {1.f, 0.78f, 0.12f, 1.f}, "~", true},
};
// Stops the build when a row is added or removed without updating the public count.
static_assert(std::size(kRecords) == SkillRecords::kSkillCount);

// Keeps text order equal to number order: 3 becomes "03", which sorts before "10", where "3" would
// not.
std::string TwoDigits(int n) { return (n < 10 ? "0" : "") + std::to_string(n); }

}  // namespace

void SkillRecords::RegisterResources() {
  for (const Record& r : kRecords) {
    SkillSettings::Fields fields;
    // The sprite name is built from the event key, so keys must stay distinct for the icons to
    // have distinct names.
    fields.image = Icon(std::string("skill_icon_") + r.eventKey, r.color, r.glyph);
    fields.skillName = r.title;
    fields.description = r.description;
    fields.percentage = r.power;
    fields.eventKeyName = r.eventKey;
    fields.color = r.color;
    fields.hasDuration = r.timed;
    engine::Resources::Register<SkillSettings>(
        "Skills", r.objectName, std::make_shared<const SkillSettings>(SkillSettings::Make(r.objectName, r.type, fields)));
  }
  // A turret skill's card shows the turret it would give, in that level's colour.
  for (int map = 1; map <= FleetTuning::kMaps; ++map)
    for (int level = 1; level <= FleetTuning::kTurretLevels; ++level) {
      // The same names recur for every map, and only the folder tells them apart, as in "Level_1"
      // and "Level_2". The accent depends on the level alone, so a level's icon looks the same in
      // each folder.
      const std::string name = "TurretIcon_" + TwoDigits(level);
      engine::Resources::Register<SkillIcon>(
          "Level_" + std::to_string(map), name,
          std::make_shared<const SkillIcon>(Icon(name, FleetPalette::LevelAccent(level), "Lv" + std::to_string(level))));
    }
}

}  // namespace content
