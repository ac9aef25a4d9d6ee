/*
 * Models a disk as numbered nodes holding bytes, and folders mapping names to node numbers, with a
 * live and a synced copy of each. Changes go to the live copy, sync() copies live to synced for
 * what a descriptor has open, and crash() copies synced back over live. Path calls find their node
 * through folder_of() and find(), descriptor calls through opened(). File system calls pass
 * through begin(), which counts them and fails them after a crash, while the put functions and
 * contents() bypass it. A node lasts as long as a live name, a synced name or an open descriptor
 * refers to it.
 */
#include "support/memory_files.h"

#include <fcntl.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "platform/durable_file.h"

namespace forkwise::testing {

namespace {

// Taken off the mode of files and folders made through open() and make_folder(): 0666 becomes
// 0644. The put functions store the mode they are given.
constexpr mode_t kUmask = 022;
// find() follows up to 40 links and fails with ELOOP on the next, which also ends a loop of links.
constexpr int kMostLinks = 40;

int fail(int error) {
  errno = error;
  return -1;
}

}  // namespace

MemoryFileSystem::MemoryFileSystem() {
  // These two folders stand in no parent's names, so they are reached only by their whole path in
  // folders_.
  for (const char* path : {".", "/"})
    folders_[path] = Folder{make_node({Node::Kind::kFolder, {}, {}, 0755, 0, path}), {}, {}};
}

bool MemoryFileSystem::begin() {
  ++calls_;
  // The crash comes before the counted call has done anything: with crash_at(3), calls 1 and 2
  // take effect and call 3 fails. The count goes on after restart(), so the same number does not
  // crash twice. A crash_at_ of 0 never matches, since the count is at least 1 here.
  if (!crashed_ && calls_ == crash_at_) crash();
  if (crashed_) errno = EIO;
  return !crashed_;
}

MemoryFileSystem::Inode MemoryFileSystem::make_node(Node node) {
  // Numbers are not reused, so one kept in a synced map cannot come to mean another file. They
  // start at 1, which leaves -1 free for failure.
  nodes_[next_node_] = std::move(node);
  return next_node_++;
}

// The name is set even when the result is null. The free function that splits the path needs its
// namespace written out, because this member hides it.
MemoryFileSystem::Folder* MemoryFileSystem::folder_of(const std::string& path, std::string* name) {
  *name = base_name_of(path);
  const auto found = folders_.find(forkwise::folder_of(path));
  return found == folders_.end() ? nullptr : &found->second;
}

const MemoryFileSystem::Folder* MemoryFileSystem::folder_of(const std::string& path,
                                                            std::string* name) const {
  *name = base_name_of(path);
  const auto found = folders_.find(forkwise::folder_of(path));
  return found == folders_.end() ? nullptr : &found->second;
}

// Only a link in the last part of the path is followed; the folder part must match a key of
// folders_ as written.
MemoryFileSystem::Inode MemoryFileSystem::find(const std::string& path, bool follow) const {
  std::string at = path;
  for (int links = 0; links <= kMostLinks; ++links) {
    // The whole path is tried as a folder first, since "." and "/" have no entry in a parent.
    if (const auto folder = folders_.find(at); folder != folders_.end()) return folder->second.node;
    std::string name;
    const Folder* folder = folder_of(at, &name);
    if (folder == nullptr) return fail(ENOENT);
    const auto named = folder->names.find(name);
    if (named == folder->names.end()) return fail(ENOENT);
    const Node& node = nodes_.at(named->second);
    if (node.kind != Node::Kind::kLink || !follow) return named->second;
    const std::string parent = forkwise::folder_of(at);
    // A relative target counts from the link's own folder: "data/a" pointing to "b" leads to
    // "data/b". In "." the target is already a full key.
    at = node.bytes.starts_with('/') || parent == "." ? node.bytes : parent + "/" + node.bytes;
  }
  return fail(ELOOP);
}

MemoryFileSystem::Open* MemoryFileSystem::opened(int fd) {
  const auto found = open_.find(fd);
  if (found == open_.end()) {
    errno = EBADF;
    return nullptr;
  }
  return &found->second;
}

// Gives the live bytes, not the synced ones, and works between a crash and restart(), so a test
// can look at what was left.
std::optional<std::string> MemoryFileSystem::contents(const std::string& path) const {
  const Inode inode = find(path, true);
  if (inode < 0 || nodes_.at(inode).kind != Node::Kind::kFile) return std::nullopt;
  return nodes_.at(inode).bytes;
}

// Makes a new node even when the name exists, so a descriptor open on the old file keeps the old
// bytes. The folder must exist already.
void MemoryFileSystem::put(const std::string& path, const std::string& bytes, mode_t mode) {
  std::string name;
  Folder* folder = folder_of(path, &name);
  const Inode inode = make_node({Node::Kind::kFile, bytes, bytes, mode, program_user, {}});
  folder->names[name] = inode;
  folder->synced[name] = inode;
}

void MemoryFileSystem::put_link(const std::string& path, const std::string& target, uid_t owner) {
  std::string name;
  Folder* folder = folder_of(path, &name);
  const Inode inode = make_node({Node::Kind::kLink, target, target, 0777, owner, {}});
  folder->names[name] = inode;
  folder->synced[name] = inode;
}

void MemoryFileSystem::put_folder(const std::string& path, mode_t mode, uid_t owner) {
  std::string name;
  Folder* parent = folder_of(path, &name);
  const Inode inode = make_node({Node::Kind::kFolder, {}, {}, mode, owner, path});
  // A folder is entered twice: in its parent's names, for listing, and in folders_, for lookup by
  // path. The node keeps the path so that sync() can get from a descriptor to the folder's names.
  parent->names[name] = inode;
  parent->synced[name] = inode;
  folders_[path] = Folder{inode, {}, {}};
}

std::vector<std::string> MemoryFileSystem::names(const std::string& folder) const {
  std::vector<std::string> names;
  for (const auto& [name, inode] : folders_.at(folder).names) names.push_back(name);
  return names;
}

void MemoryFileSystem::crash() {
  crashed_ = true;
  // Names and bytes go back separately. A file whose name was synced but whose bytes never were
  // comes back empty; one with synced bytes but no synced name is gone.
  for (auto& [path, folder] : folders_) folder.names = folder.synced;
  for (auto& [inode, node] : nodes_) node.bytes = node.synced;
  // Must come before drop_unnamed(), or the open files would keep their nodes alive.
  open_.clear();
  drop_unnamed();
}

void MemoryFileSystem::drop_unnamed() {
  std::set<Inode> named;
  for (const auto& [path, folder] : folders_) {
    named.insert(folder.node);
    for (const auto& [name, inode] : folder.names) named.insert(inode);
    // A file removed or replaced since the folder's last sync returns at a crash, so its node has
    // to be kept until then.
    for (const auto& [name, inode] : folder.synced) named.insert(inode);
  }
  // A file with no name left stays usable through its descriptors, until the last one is closed.
  for (const auto& [fd, open] : open_) named.insert(open.node);
  std::erase_if(nodes_, [&](const auto& entry) { return !named.contains(entry.first); });
}

int MemoryFileSystem::open(const std::string& path, int flags, mode_t mode) {
  if (!begin()) return -1;
  const int access = flags & O_ACCMODE;
  std::string name;
  Folder* folder = folder_of(path, &name);
  Inode inode = -1;
  // Checked before the parent, so that "." and "/" open too; a folder is opened to sync its names.
  if (const auto own = folders_.find(path); own != folders_.end()) {
    inode = own->second.node;
  } else if (folder == nullptr) {
    return fail(ENOENT);
  } else if (const auto named = folder->names.find(name); named != folder->names.end()) {
    // Tested before links are followed, so an exclusive create fails on a link as well, wherever
    // it points.
    if ((flags & O_CREAT) && (flags & O_EXCL)) return fail(EEXIST);
    inode = named->second;
    if (nodes_.at(inode).kind == Node::Kind::kLink) {
      if (flags & O_NOFOLLOW) return fail(ELOOP);
      inode = find(path, true);
      if (inode < 0) return -1;
    }
  } else {
    if (!(flags & O_CREAT)) return fail(ENOENT);
    inode =
        make_node({Node::Kind::kFile, {}, {}, static_cast<mode_t>(mode & ~kUmask & 07777), program_user, {}});
    // Goes into the live names only: until the folder is synced, a crash takes the new file away.
    folder->names[name] = inode;
  }
  Node& node = nodes_.at(inode);
  if (node.kind == Node::Kind::kFolder && access != O_RDONLY) return fail(EISDIR);
  if ((flags & O_DIRECTORY) && node.kind != Node::Kind::kFolder) return fail(ENOTDIR);
  // Clears the live bytes only, so a crash before the next sync brings the old content back.
  if ((flags & O_TRUNC) && access != O_RDONLY) node.bytes.clear();
  // Descriptors start at 3, above the standard streams, and are not reused, so a closed one fails
  // with EBADF instead of reaching another file.
  open_[next_fd_] = Open{inode, flags, 0, 0};
  return next_fd_++;
}

int MemoryFileSystem::close(int fd) {
  if (!begin()) return -1;
  // The lock is held in the Open entry, so closing releases it.
  if (open_.erase(fd) == 0) return fail(EBADF);
  drop_unnamed();
  return 0;
}

ssize_t MemoryFileSystem::read_at(int fd, char* bytes, std::size_t size, off_t offset) {
  if (!begin()) return -1;
  const Open* file = opened(fd);
  if (file == nullptr) return -1;
  const std::string& held = nodes_.at(file->node).bytes;
  if (static_cast<std::size_t>(offset) >= held.size()) return 0;
  // Reads short at the end: with 10 bytes held, 5 asked for at offset 8 give 2. The test above
  // keeps the subtraction from wrapping.
  const std::size_t count = std::min(size, held.size() - static_cast<std::size_t>(offset));
  std::memcpy(bytes, held.data() + offset, count);
  return static_cast<ssize_t>(count);
}

ssize_t MemoryFileSystem::write(int fd, const char* bytes, std::size_t size) {
  if (!begin()) return -1;
  Open* file = opened(fd);
  if (file == nullptr) return -1;
  if ((file->flags & O_ACCMODE) == O_RDONLY) return fail(EBADF);
  std::string& held = nodes_.at(file->node).bytes;
  if (file->flags & O_APPEND) file->offset = static_cast<off_t>(held.size());
  // Grown first because replace() throws when it starts past the end. With 6 bytes held, 4 bytes
  // at offset 4 grow the file to 8 and overwrite from there; any gap is filled with zeros.
  if (held.size() < static_cast<std::size_t>(file->offset) + size) held.resize(file->offset + size, '\0');
  held.replace(static_cast<std::size_t>(file->offset), size, bytes, size);
  file->offset += static_cast<off_t>(size);
  return static_cast<ssize_t>(size);
}

// Leaves the descriptor's own offset alone, unlike write().
ssize_t MemoryFileSystem::write_at(int fd, const char* bytes, std::size_t size, off_t offset) {
  if (!begin()) return -1;
  Open* file = opened(fd);
  if (file == nullptr) return -1;
  if ((file->flags & O_ACCMODE) == O_RDONLY) return fail(EBADF);
  std::string& held = nodes_.at(file->node).bytes;
  // As Linux does: a file opened to append takes every write at its end.
  const std::size_t at = (file->flags & O_APPEND) ? held.size() : static_cast<std::size_t>(offset);
  if (held.size() < at + size) held.resize(at + size, '\0');
  held.replace(at, size, bytes, size);
  return static_cast<ssize_t>(size);
}

int MemoryFileSystem::flush(int fd) { return sync(fd); }

// Accepts a descriptor opened for reading, the only kind a folder can have. Syncing a file does
// not save its name, and syncing a folder does not save its files' bytes, so a new file needs both
// to outlast a crash.
int MemoryFileSystem::sync(int fd) {
  if (!begin()) return -1;
  const Open* file = opened(fd);
  if (file == nullptr) return -1;
  Node& node = nodes_.at(file->node);
  if (node.kind == Node::Kind::kFolder) {
    Folder& folder = folders_.at(node.folder);
    folder.synced = folder.names;
  } else {
    node.synced = node.bytes;
  }
  return 0;
}

int MemoryFileSystem::truncate(int fd, off_t length) {
  if (!begin()) return -1;
  const Open* file = opened(fd);
  if (file == nullptr) return -1;
  nodes_.at(file->node).bytes.resize(static_cast<std::size_t>(length), '\0');
  return 0;
}

int MemoryFileSystem::set_mode(int fd, mode_t mode) {
  if (!begin()) return -1;
  const Open* file = opened(fd);
  if (file == nullptr) return -1;
  // The mode has no synced copy, so a crash leaves the new one in place.
  nodes_.at(file->node).mode = mode & 07777;
  return 0;
}

void MemoryFileSystem::fill(struct stat* result, Inode inode) const {
  const Node& node = nodes_.at(inode);
  *result = {};
  result->st_dev = 1;
  // With one device number for everything, equal node numbers tell a caller that two paths or
  // descriptors are the same file.
  result->st_ino = static_cast<ino_t>(inode);
  result->st_uid = node.owner;
  result->st_size = static_cast<off_t>(node.bytes.size());
  const mode_t kind = node.kind == Node::Kind::kFile     ? S_IFREG
                      : node.kind == Node::Kind::kFolder ? S_IFDIR
                                                         : S_IFLNK;
  result->st_mode = kind | node.mode;
  nlink_t links = 0;
  for (const auto& [path, folder] : folders_) {
    // Counts live names only: 1 for an ordinary file, 2 after link(), 0 for one that was removed
    // but is still open.
    for (const auto& [name, named] : folder.names) links += named == inode;
  }
  result->st_nlink = links;
}

int MemoryFileSystem::status(int fd, struct stat* result) {
  if (!begin()) return -1;
  const Open* file = opened(fd);
  if (file == nullptr) return -1;
  fill(result, file->node);
  return 0;
}

int MemoryFileSystem::status(const std::string& path, struct stat* result) {
  if (!begin()) return -1;
  const Inode inode = find(path, true);
  if (inode < 0) return -1;
  fill(result, inode);
  return 0;
}

int MemoryFileSystem::link_status(const std::string& path, struct stat* result) {
  if (!begin()) return -1;
  const Inode inode = find(path, false);
  if (inode < 0) return -1;
  fill(result, inode);
  return 0;
}

int MemoryFileSystem::lock(int fd, FileLock kind) {
  if (!begin()) return -1;
  Open* file = opened(fd);
  if (file == nullptr) return -1;
  const int wanted = kind == FileLock::kShared ? 1 : 2;
  for (const auto& [other_fd, other] : open_) {
    // A descriptor does not conflict with its own lock, so it can go from shared to exclusive when
    // no other open of the file holds one. On a conflict it keeps the lock it had.
    if (other_fd == fd || other.node != file->node || other.lock == 0) continue;
    if (wanted == 2 || other.lock == 2)
      return fail(kind == FileLock::kExclusiveNoWait ? EWOULDBLOCK : EDEADLK);
  }
  file->lock = wanted;
  return 0;
}

int MemoryFileSystem::rename(const std::string& from, const std::string& to) {
  if (!begin()) return -1;
  std::string from_name;
  std::string to_name;
  Folder* from_folder = folder_of(from, &from_name);
  Folder* to_folder = folder_of(to, &to_name);
  if (from_folder == nullptr || to_folder == nullptr || !from_folder->names.contains(from_name))
    return fail(ENOENT);
  const Inode inode = from_folder->names.at(from_name);
  if (const auto there = to_folder->names.find(to_name); there != to_folder->names.end()) {
    // Returns before the erase below, which would otherwise take away one of the two names.
    if (there->second == inode) return 0;  // two names of one file: both stay
    if (nodes_.at(there->second).kind == Node::Kind::kFolder) return fail(EISDIR);
  }
  from_folder->names.erase(from_name);
  // Replaces the target in the live names only. Until the folder is synced, a crash brings back
  // the old file under this name.
  to_folder->names[to_name] = inode;
  drop_unnamed();
  return 0;
}

int MemoryFileSystem::rename_if_free(const std::string& from, const std::string& to) {
  struct stat there {};
  // Looks without following links, so a link that points nowhere still counts as taken. A
  // successful call adds two to the count, one here and one in rename(), which matters when
  // choosing a number for crash_at().
  if (link_status(to, &there) == 0) return fail(EEXIST);
  return rename(from, to);
}

int MemoryFileSystem::link(const std::string& from, const std::string& to) {
  if (!begin()) return -1;
  // Links are not followed, so the new name is given to the link itself.
  const Inode inode = find(from, false);
  if (inode < 0) return -1;
  std::string name;
  Folder* folder = folder_of(to, &name);
  if (folder == nullptr) return fail(ENOENT);
  if (folder->names.contains(name) || folders_.contains(to)) return fail(EEXIST);
  folder->names[name] = inode;
  return 0;
}

int MemoryFileSystem::remove(const std::string& path) {
  if (!begin()) return -1;
  std::string name;
  Folder* folder = folder_of(path, &name);
  if (folder == nullptr || !folder->names.contains(name)) return fail(ENOENT);
  if (nodes_.at(folder->names.at(name)).kind == Node::Kind::kFolder) return fail(EISDIR);
  // The synced names still hold the file, so it comes back at a crash unless the folder is synced
  // first.
  folder->names.erase(name);
  drop_unnamed();
  return 0;
}

int MemoryFileSystem::read_link(const std::string& path, std::string* target) {
  if (!begin()) return -1;
  const Inode inode = find(path, false);
  if (inode < 0) return -1;
  if (nodes_.at(inode).kind != Node::Kind::kLink) return fail(EINVAL);
  *target = nodes_.at(inode).bytes;
  return 0;
}

int MemoryFileSystem::make_folder(const std::string& path, mode_t mode) {
  if (!begin()) return -1;
  std::string name;
  Folder* parent = folder_of(path, &name);
  if (parent == nullptr) return fail(ENOENT);
  // The second test catches "." and "/", which no parent lists.
  if (parent->names.contains(name) || folders_.contains(path)) return fail(EEXIST);
  const Inode inode = make_node(
      {Node::Kind::kFolder, {}, {}, static_cast<mode_t>(mode & ~kUmask & 07777), program_user, path});
  parent->names[name] = inode;
  folders_[path] = Folder{inode, {}, {}};
  return 0;
}

int MemoryFileSystem::list_folder(const std::string& path, std::vector<std::string>* names) {
  if (!begin()) return -1;
  const auto found = folders_.find(path);
  if (found == folders_.end()) return fail(ENOENT);
  // The caller's list is left as it was when the call fails.
  names->clear();
  for (const auto& [name, inode] : found->second.names) names->push_back(name);
  return 0;
}

}  // namespace forkwise::testing
