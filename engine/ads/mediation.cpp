/*
 * Instantiates the mediation service's slot here, where the local service's type is complete.
 */
#include "engine/ads/mediation.h"

#include "engine/ads/local_mediation.h"
#include "engine/base/service_slot_local.h"

template class engine::ServiceSlot<engine::ads::MediationService,
                                   engine::ads::LocalMediationService>;
