#include "fuzz/fuzz_support.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>

namespace meldoran::fuzz {

namespace {

std::string MakeScratchFolder() {
  struct stat st{};
  const bool shm = ::stat("/dev/shm", &st) == 0 && S_ISDIR(st.st_mode) && ::access("/dev/shm", W_OK) == 0;
  std::string pattern = std::string(shm ? "/dev/shm" : "/tmp") + "/meldoran-fuzz-XXXXXX";
  if (::mkdtemp(pattern.data()) == nullptr) {
    std::perror("meldoran fuzz: cannot create a scratch folder");
    std::abort();
  }
  return pattern;
}

void RemoveScratchFolder() {
  std::error_code ignored;
  std::filesystem::remove_all(ScratchFolder(), ignored);
}

}  // namespace

// Never destroyed, so the removal at exit still finds the name.
const std::string& ScratchFolder() {
  static const std::string* const folder = [] {
    auto* made = new std::string(MakeScratchFolder());
    return made;
  }();
  static const bool removedAtExit = std::atexit(RemoveScratchFolder) == 0;
  (void)removedAtExit;
  return *folder;
}

std::string ScratchPath(std::string_view name) { return ScratchFolder() + "/" + std::string(name); }

std::string WriteScratchFile(std::string_view name, std::string_view bytes) {
  const std::string path = ScratchPath(name);
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (f == nullptr || std::fwrite(bytes.data(), 1, bytes.size(), f) != bytes.size() ||
      std::fclose(f) != 0) {
    std::perror("meldoran fuzz: cannot write a scratch file");
    std::abort();
  }
  return path;
}

void InvariantBroken(const char* what) {
  std::fprintf(stderr, "meldoran fuzz: invariant broken: %s\n", what);
  std::abort();
}

}  // namespace meldoran::fuzz
