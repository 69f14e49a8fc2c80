/*
 * Keeps one program-wide manager pointer in an atomic, so setting and reading it need no lock.
 */
#include "processing/render/RtaIndicatorAccess.h"

#include <atomic>

namespace {
std::atomic<cIndicatorManager*> gRtaIndicators {nullptr};
} // namespace

void cRtaIndicatorAccess::Install(cIndicatorManager* indicators)
{
    gRtaIndicators.store(indicators);
}

// The compare keeps a late Clear from removing a manager installed since.
void cRtaIndicatorAccess::Clear(cIndicatorManager* indicators)
{
    gRtaIndicators.compare_exchange_strong(indicators, nullptr);
}

cIndicatorManager* cRtaIndicatorAccess::Installed()
{
    return gRtaIndicators.load();
}
