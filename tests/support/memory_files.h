// A file system in memory for tests, that can also be made to crash: at a
// crash it keeps only what was synced, as a disk does when the power goes.
// A file keeps the bytes of its last sync or flush, a folder the names of
// its last sync; everything else is dropped, with every open file and lock.
// So a test sees that a write was synced before its rename, and that a new
// name was made to last by the folder's sync.
//
// Paths are "folder/name" or a bare name in the folder "."; folders are made
// by make_folder and are not nested otherwise. Locks are flock's: two opens
// of one file exclude each other, and a lock that would have to wait fails
// with EDEADLK (nothing else runs while the one test waits).
#pragma once

#include <sys/stat.h>
#include <sys/types.h>

#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/file_system.h"

namespace forkwise::testing {

class MemoryFileSystem : public FileSystem {
 public:
  MemoryFileSystem();

  // What a file holds now (following links); empty when it is not there.
  std::optional<std::string> contents(const std::string& path) const;
  // Puts a whole file there at once, synced, its name too (as a test's
  // fixture that was on the disk before).
  void put(const std::string& path, const std::string& bytes, mode_t mode = 0644);
  // A link `path` naming `target`, owned by `owner`, synced.
  void put_link(const std::string& path, const std::string& target, uid_t owner);
  // A folder `path` with exactly `mode` (sticky and writable by all, say),
  // owned by `owner`, synced.
  void put_folder(const std::string& path, mode_t mode, uid_t owner);
  // The names in a folder now, in order.
  std::vector<std::string> names(const std::string& folder = ".") const;
  // The power goes: only what was synced stays, and every call fails with
  // EIO until restart() (the destructors of the program that was running
  // must not change the disk).
  void crash();
  void restart() { crashed_ = false; }
  // Crashes just before call number `number` (from 1, of every call): that
  // call and every later one fail with EIO, as if the program had stopped
  // there, until restart().
  void crash_at(int number) { crash_at_ = number; }
  // The calls made so far.
  int calls() const { return calls_; }

  // Whose the program is (files it makes are theirs); 1000 unless set.
  uid_t program_user = 1000;

  int open(const std::string& path, int flags, mode_t mode) override;
  int close(int fd) override;
  ssize_t read_at(int fd, char* bytes, std::size_t size, off_t offset) override;
  ssize_t write(int fd, const char* bytes, std::size_t size) override;
  ssize_t write_at(int fd, const char* bytes, std::size_t size, off_t offset) override;
  int flush(int fd) override;
  int sync(int fd) override;
  int truncate(int fd, off_t length) override;
  int set_mode(int fd, mode_t mode) override;
  int status(int fd, struct stat* result) override;
  int status(const std::string& path, struct stat* result) override;
  int link_status(const std::string& path, struct stat* result) override;
  int lock(int fd, FileLock kind) override;
  int rename(const std::string& from, const std::string& to) override;
  int rename_if_free(const std::string& from, const std::string& to) override;
  int link(const std::string& from, const std::string& to) override;
  int remove(const std::string& path) override;
  int read_link(const std::string& path, std::string* target) override;
  int make_folder(const std::string& path, mode_t mode) override;
  int list_folder(const std::string& path, std::vector<std::string>* names) override;
  uid_t user() override { return program_user; }

 private:
  using Inode = long;
  struct Node {
    enum class Kind { kFile, kFolder, kLink } kind = Kind::kFile;
    std::string bytes;
    std::string synced;  // what a crash leaves of the bytes
    mode_t mode = 0644;
    uid_t owner = 0;
    std::string folder;  // a folder's own path
  };
  struct Folder {
    Inode node = 0;
    std::map<std::string, Inode> names;
    std::map<std::string, Inode> synced;  // what a crash leaves of the names
  };
  struct Open {
    Inode node = 0;
    int flags = 0;
    off_t offset = 0;
    int lock = 0;  // 0 none, 1 shared, 2 exclusive
  };

  // The folder and the name of a path; null when there is no such folder.
  Folder* folder_of(const std::string& path, std::string* name);
  const Folder* folder_of(const std::string& path, std::string* name) const;
  // The node a path names (following links when asked), or -1 with errno.
  Inode find(const std::string& path, bool follow) const;
  Open* opened(int fd);
  Inode make_node(Node node);
  void fill(struct stat* result, Inode inode) const;
  void drop_unnamed();

  std::map<Inode, Node> nodes_;
  std::map<std::string, Folder> folders_;
  std::map<int, Open> open_;
  // Counts the call; false (with errno EIO) after a crash.
  bool begin();

  Inode next_node_ = 1;
  int next_fd_ = 3;
  bool crashed_ = false;
  int calls_ = 0;
  int crash_at_ = 0;
};

}  // namespace forkwise::testing
