#pragma once

#include "state/NVUnitRecords.h"

// Pieces the upgrade and the reset of the live state share.
namespace LiveStateDefaults {

// The AMM record as a reset console holds it.
void ResetAmm(sNVAmm& amm);

} // namespace LiveStateDefaults
