#pragma once
// The job file: plain text, one job, CR LF line ends.
#include <string>

#include "common/bounded_text.h"
#include "common/platform.h"
#include "job/job_data.h"

namespace meldoran {

// Reads the job file named by job.state.JobFileName into job.data and returns the number of
// lines read completely. Never fails outward: a keyword error goes through the fatal stop's
// box, every failure ends in the message "Error reading data after line No. NNN   Close Job
// and Edit the Text data file", and the job is left as far as it was read.
Count ReadJobFile(Job& job, Messages& messages);
// The same from the file at path (JobFileName keeps only 70 characters of a longer path).
Count ReadJobFile(Job& job, Messages& messages, const std::string& path);

// The bytes of the job file for job.data; sets CornerCount as the writer counts it.
std::string JobFileText(JobData& data);

// Writes the job file named by job.state.JobFileName (atomically); throws IoError.
void WriteJobFile(Job& job);

// Removes the blanks (the space character only) at both ends of s, then assigns s to dest,
// cut to dest's maximum length.
void TrimBlanks(std::string& s);
template <std::size_t N>
void TrimBlanks(std::string& s, BoundedText<N>& dest) {
  TrimBlanks(s);
  dest = s;
}

}  // namespace meldoran
