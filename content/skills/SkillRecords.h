#pragma once
// The skill records of the "Skills" folder, one per skill type, with their card texts and
// icons, and the turret icons the turret skills show ("Level_{map}", one per turret level).
// The object names sort in the order the skills are offered when no remote order is set.
namespace content {

class SkillRecords {
 public:
  static constexpr int kSkillCount = 8;
  static void RegisterResources();
};

}  // namespace content
