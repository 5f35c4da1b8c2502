#include "platform/services/ServicesSystem.h"

#include "platform/core/Time.h"
#include "platform/services/AdMediationService.h"
#include "platform/services/Services.h"

namespace engine {

ServicesSystem::ServicesSystem() { Services::installStandIns(); }

void ServicesSystem::frameStart() {
    if (AdMediationService* ads = Services::ads()) ads->frame(Time::realFrameTime());
}

}  // namespace engine
