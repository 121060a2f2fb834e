#pragma once
// The advertising service's deployment settings, chosen when the game is built
// (TI_MEDIATION_APP_KEY, TI_MEDIATION_PLATFORM). The key is never written to the log.
#include <string>

namespace game {

class AdDeployment {
 public:
  static std::string MediationAppKey();
  // The mediation platform's name, as impressions report it.
  static std::string MediationPlatform();
};

}  // namespace game
