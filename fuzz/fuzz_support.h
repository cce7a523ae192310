#pragma once
// What the fuzz targets share: a private scratch folder on a memory file system, removed when
// the process ends, and the few file operations the targets need in it.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace meldoran::fuzz {

// The scratch folder of this process (in /dev/shm when there is one, else /tmp); short, so
// that a file name in it fits the job's 70-character names.
const std::string& ScratchFolder();

// The path of name in the scratch folder.
std::string ScratchPath(std::string_view name);

// Writes bytes to name in the scratch folder (replacing it) and returns its path; aborts
// when the file cannot be written, since then the target tests nothing.
std::string WriteScratchFile(std::string_view name, std::string_view bytes);

// Stops the fuzzer with a crash report: an invariant of the code under test does not hold.
[[noreturn]] void InvariantBroken(const char* what);

inline std::string_view BytesOf(const std::uint8_t* data, std::size_t size) {
  return {reinterpret_cast<const char*>(data), size};
}

}  // namespace meldoran::fuzz
