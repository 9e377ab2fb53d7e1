#include "engine/ads/mediation.h"

#include "engine/ads/local_mediation.h"

namespace engine::ads {
namespace {

MediationService* installed = nullptr;

}  // namespace

MediationService::~MediationService() {
    if (installed == this) installed = nullptr;
}

MediationService& MediationService::Current() {
    if (installed) return *installed;
    static LocalMediationService local;
    return local;
}

MediationService* MediationService::Use(MediationService* service) {
    MediationService* previous = installed;
    installed = service;
    return previous;
}

}  // namespace engine::ads
