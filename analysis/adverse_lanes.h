#pragma once
// The ADVERSE lines of a job's side file made into the lane each position of the job loads: the
// ordinates of the response each line names, read from its ordinate file for the node file's
// slots, and the sign of the extreme it governs.
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "analysis/run_options.h"
#include "job/area_loads_file.h"
#include "job/job_data.h"

namespace meldoran {

// Entry p - 1 the part of the lane position p of the job loads; null: the whole lane.
using AdverseLanes = std::vector<std::shared_ptr<const AdverseLane>>;

// The lanes of the lines, read from the side file shownName: each line's ordinate file (found
// in jobFolder unless absolute) read as --influence reads it (a CSV file, or with a response
// NAME=QC@N[+N...] the .dat file of the CalculiX unit-load deck) for the nodes of the node
// file's slots. Throws AreaLoadsError naming the side file and line: a position the job does
// not have (positionCount), an ordinate file that cannot be read or is refused, a response it
// does not hold.
AdverseLanes ReadAdverseLanes(std::span<const AdverseLaneLine> lines, const std::string& shownName,
                              const std::string& jobFolder, std::span<const NodeNo> nodeNumbers,
                              Count positionCount);

// The same for the job, the node numbers read from its node file; nothing when that cannot be
// read, which the run then stops at.
AdverseLanes ReadAdverseLanesOfJob(const JobData& job, const std::string& jobFolder,
                                   std::span<const AdverseLaneLine> lines,
                                   const std::string& shownName);

// The ordinate file an ADVERSE line names: its FILE in jobFolder unless absolute.
std::string AdverseOrdinatePath(const AdverseLaneLine& line, const std::string& jobFolder);

// The job's positions (JobPositions) with each one's part of the lane.
std::vector<RunPosition> PositionsWithAdverseLanes(const JobData& job, const AdverseLanes& lanes);

// The ordinate file's name as an ADVERSE line keeps it: relative to the job's folder where it
// can be, else absolute.
std::string OrdinateFileForSideFile(const std::string& ordinateFile, const std::string& jobFile);

}  // namespace meldoran
