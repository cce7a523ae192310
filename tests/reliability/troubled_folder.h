#pragma once
// A folder in which writing goes wrong, for the failure-injection tests:
//
// - FullDisk: a write that fails part way. As root, a small memory file system is mounted and
//   filled up to the last few pages, so a write fails with "No space left on device"; where
//   mounting is not allowed, the process's file size limit stands in (with SIGXFSZ ignored, a
//   write past it fails with "File too large"); it binds root too, but only while During runs
//   and for every file the process writes.
// - ReadOnlyFolder: as root a memory file system remounted read-only (permissions do not stop
//   root); otherwise a folder and files without write permission. Root without mounting skips.
// - MissingFolder: a folder that does not exist.
//
// Files named in `existing` are in the folder before the trouble starts.
#include <fcntl.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

namespace meldoran::reliability {

enum class Trouble { FullDisk, ReadOnlyFolder, MissingFolder };

inline const char* TroubleName(Trouble t) {
  switch (t) {
    case Trouble::FullDisk:
      return "FullDisk";
    case Trouble::ReadOnlyFolder:
      return "ReadOnlyFolder";
    case Trouble::MissingFolder:
      return "MissingFolder";
  }
  return "";
}

class TroubledFolder {
 public:
  using Files = std::map<std::string, std::string>;

  // bytesFree: what a full disk still takes (rounded up to whole pages on a mounted one).
  TroubledFolder(Trouble trouble, std::size_t bytesFree, const Files& existing)
      : trouble_(trouble), bytesFree_(bytesFree) {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "meldoran-trouble-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) {
      skipReason_ = "cannot create a temporary folder";
      return;
    }
    base_ = pattern;
    switch (trouble) {
      case Trouble::FullDisk:
        PrepareFullDisk(existing);
        break;
      case Trouble::ReadOnlyFolder:
        PrepareReadOnly(existing);
        break;
      case Trouble::MissingFolder:
        dir_ = base_ + "/missing-folder";
        error_ = ENOENT;
        break;
    }
  }

  ~TroubledFolder() {
    if (mounted_) ::umount2(dir_.c_str(), MNT_DETACH);
    std::error_code ignored;
    if (!base_.empty()) {
      std::filesystem::permissions(dir_, std::filesystem::perms::owner_all,
                                   std::filesystem::perm_options::add, ignored);
      std::filesystem::remove_all(base_, ignored);
    }
  }
  TroubledFolder(const TroubledFolder&) = delete;
  TroubledFolder& operator=(const TroubledFolder&) = delete;

  // Empty when the trouble is in place; otherwise why it could not be made.
  const std::string& skipReason() const { return skipReason_; }
  const std::string& dir() const { return dir_; }
  std::string PathOf(const std::string& name) const { return dir_ + "/" + name; }
  // The reason the failed operation reports, in the platform's words.
  std::string Reason() const { return std::strerror(error_); }
  // Whether the full disk is the file size limit (no mount).
  bool byFileSizeLimit() const { return trouble_ == Trouble::FullDisk && !mounted_; }

  // Runs body with the trouble in force.
  template <class Body>
  void During(Body&& body) {
    if (!byFileSizeLimit()) {
      body();
      return;
    }
    rlimit saved{};
    ::getrlimit(RLIMIT_FSIZE, &saved);
    const auto previous = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = saved;
    small.rlim_cur = bytesFree_;
    ::setrlimit(RLIMIT_FSIZE, &small);
    struct Restore {
      rlimit limit;
      void (*handler)(int);
      ~Restore() {
        ::setrlimit(RLIMIT_FSIZE, &limit);
        std::signal(SIGXFSZ, handler);
      }
    } restore{saved, previous};
    body();
  }

  // The files in the folder but the filler of a full disk, with their bytes.
  Files Contents() const {
    Files files;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(dir_, ec)) {
      const std::string name = entry.path().filename().string();
      if (name == kFiller) continue;
      std::ifstream in(entry.path(), std::ios::binary);
      files[name].assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    return files;
  }

  bool Exists() const { return std::filesystem::exists(dir_); }

 private:
  static constexpr const char* kFiller = "filler";

  bool MountTmpfs(const char* size) {
    dir_ = base_ + "/mnt";
    ::mkdir(dir_.c_str(), 0700);
    const std::string options = std::string("size=") + size + ",mode=0700";
    mounted_ = ::mount("tmpfs", dir_.c_str(), "tmpfs", MS_NOSUID | MS_NODEV, options.c_str()) == 0;
    if (!mounted_) {
      ::rmdir(dir_.c_str());
      dir_ = base_;
    }
    return mounted_;
  }

  void Place(const Files& existing) {
    for (const auto& [name, bytes] : existing) {
      std::ofstream out(PathOf(name), std::ios::binary);
      out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
      out.close();
      if (!out) skipReason_ = "cannot place " + name;
    }
  }

  void PrepareFullDisk(const Files& existing) {
    if (!MountTmpfs("256k")) {
      error_ = EFBIG;
      Place(existing);
      return;
    }
    error_ = ENOSPC;
    Place(existing);
    // Fill the file system, then give back the room asked for.
    const std::string filler = PathOf(kFiller);
    const int fd = ::open(filler.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    const std::string block(4096, 'f');
    off_t size = 0;
    for (;;) {
      const ssize_t n = ::write(fd, block.data(), block.size());
      if (n <= 0) break;
      size += n;
    }
    const off_t keep = size > static_cast<off_t>(bytesFree_) ? size - static_cast<off_t>(bytesFree_) : 0;
    if (fd < 0 || ::ftruncate(fd, keep) != 0 || ::close(fd) != 0) skipReason_ = "cannot fill the disk";
  }

  void PrepareReadOnly(const Files& existing) {
    if (MountTmpfs("256k")) {
      Place(existing);
      if (::mount("tmpfs", dir_.c_str(), "tmpfs", MS_REMOUNT | MS_RDONLY, nullptr) != 0) {
        skipReason_ = "cannot remount read-only";
      }
      error_ = EROFS;
      return;
    }
    Place(existing);
    if (::geteuid() == 0) {
      skipReason_ = "root cannot mount here, and permissions do not stop root";
      return;
    }
    // The files too: truncating a file needs its own permission, not the folder's.
    for (const auto& entry : existing) ::chmod(PathOf(entry.first).c_str(), 0444);
    ::chmod(dir_.c_str(), 0555);
    error_ = EACCES;
  }

  Trouble trouble_;
  std::size_t bytesFree_;
  std::string base_;
  std::string dir_;
  bool mounted_ = false;
  int error_ = 0;
  std::string skipReason_;
};

}  // namespace meldoran::reliability
