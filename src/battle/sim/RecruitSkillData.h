#pragma once
// The missile state of the battle screen, read by the air strike every frame.
namespace game {

struct RecruitSkillData {
  int skillCount = 0;           // charges held
  bool isReleaseSkill = false;  // a release asked and not yet cast
};

}  // namespace game
