/*
 * Turns two build-time macros into strings for the advertising code, each with a default when the
 * build leaves it undefined.
 */
#include "game/monetisation/AdDeployment.h"

#ifndef TI_MEDIATION_APP_KEY
#define TI_MEDIATION_APP_KEY ""
#endif
#ifndef TI_MEDIATION_PLATFORM
#define TI_MEDIATION_PLATFORM "mediation"
#endif

namespace game {

std::string AdDeployment::MediationAppKey() { return TI_MEDIATION_APP_KEY; }
std::string AdDeployment::MediationPlatform() { return TI_MEDIATION_PLATFORM; }

}  // namespace game
