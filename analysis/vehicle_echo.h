#pragma once
// The vehicle data echo and the factored wheel loads.
#include "analysis/analysis_data.h"

namespace meldoran {

// The report's vehicle type text ("Prescribed", "T44 truck", ...; "" outside 0..3).
const char* VehicleTypeText(Count vehicleType);

// Writes the vehicle block; fills FactoredLoad and TotalWheelLoad.
void WriteVehicleData(Analysis& run);

}  // namespace meldoran
