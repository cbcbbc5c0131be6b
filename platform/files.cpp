// POSIX side of the file layer: case resolution, safe saves, listings, mappings and the streams.
#include "platform/files.h"
#include "platform/plat_test_seams.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <unordered_map>
#include <utility>

// ---- case resolution ---------------------------------------------------------------------------

static bool entry_exists(const std::string& path) {
  // lstat does not follow links, so a symbolic link counts as an entry even when the file it
  // points at is gone.
  struct stat st;
  return lstat(path.c_str(), &st) == 0;
}

// Folds only A to Z, whatever the locale; bytes outside ASCII must match exactly. Both strings
// must end together, so "Ab" equals "aB" but not "abc".
static bool ascii_case_equal(const char* a, const std::string& b) {
  size_t i = 0;
  for (; a[i] && i < b.size(); ++i) {
    unsigned char x = static_cast<unsigned char>(a[i]);
    unsigned char y = static_cast<unsigned char>(b[i]);
    if (x >= 'A' && x <= 'Z') x = static_cast<unsigned char>(x + 32);
    if (y >= 'A' && y <= 'Z') y = static_cast<unsigned char>(y + 32);
    if (x != y) return false;
  }
  return a[i] == 0 && i == b.size();
}

static std::string ascii_lower(const char* s) {
  std::string out(s);
  for (char& c : out)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
  return out;
}

// Listings of folders for the case-insensitive step, kept while the folder is unchanged. A
// folder's modification time moves with every entry added, removed or renamed, but only in steps
// of the file system's clock tick; so a listing is kept only when it was taken well after the
// folder last changed, and any later change then shows as a newer time. Saves and removals also
// drop their folder's listing at once.
namespace {
// The device, inode and both times identify the state of the folder that was read. If any of them
// differs at the next look-up, the listing is thrown away, which also covers a different folder
// now standing at the same path.
struct folder_listing_struct {
  dev_t dev;
  ino_t ino;
  timespec mtime, ctime;
  std::vector<std::pair<std::string, std::string>> by_lower;  // (lower-case name, name), sorted
};
std::mutex g_listing_lock;
std::unordered_map<std::string, folder_listing_struct> g_listings;
// Bounds the memory held. When the map is full it is emptied as a whole, and later look-ups fill
// it again.
constexpr size_t kListingsMax = 512;
constexpr time_t kSettledSeconds = 2;

bool same_time(const timespec& a, const timespec& b) {
  return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec;
}
}  // namespace

// The key must be spelled as find_case_match received it: with the trailing '/', or empty for the
// current folder. folder_of returns that form. A key that is not held does nothing.
static void forget_listing(const std::string& folder) {
  std::lock_guard<std::mutex> lock(g_listing_lock);
  g_listings.erase(folder);
}

static bool match_in(const folder_listing_struct& l, const std::string& lower,
                     std::string* match) {
  // An empty second half sorts before every real name, so the search lands on the first entry with
  // this lower-case name, if there is one.
  auto it = std::lower_bound(l.by_lower.begin(), l.by_lower.end(),
                             std::make_pair(lower, std::string()));
  if (it == l.by_lower.end() || it->first != lower) return false;
  *match = it->second;  // equal lower-case names sort by name: the first in byte order
  return true;
}

// The entry of `folder` (empty for the current folder) whose name equals `name` regardless of
// ASCII case; of several, the first in byte order.
static bool find_case_match(const std::string& folder, const std::string& name,
                            std::string* match) {
  const char* dir = folder.empty() ? "." : folder.c_str();
  struct stat st;
  if (stat(dir, &st) != 0 || !S_ISDIR(st.st_mode)) return false;
  const std::string lower = ascii_lower(name.c_str());
  {
    // The lock is held through match_in, because the listing is used in place inside the map and
    // another thread could erase it.
    std::lock_guard<std::mutex> lock(g_listing_lock);
    auto it = g_listings.find(folder);
    if (it != g_listings.end()) {
      const folder_listing_struct& l = it->second;
      if (l.dev == st.st_dev && l.ino == st.st_ino && same_time(l.mtime, st.st_mtim) &&
          same_time(l.ctime, st.st_ctim))
        return match_in(l, lower, match);
      g_listings.erase(it);
    }
  }
  timespec now;
  clock_gettime(CLOCK_REALTIME, &now);
  // Compares whole seconds, strictly: for a folder changed at second 100, a listing read at 102 is
  // not kept and one read at 103 is. A modification time in the future gives a negative difference
  // and also counts as unsettled.
  const bool settled = now.tv_sec - st.st_mtim.tv_sec > kSettledSeconds;
  DIR* d = opendir(dir);
  if (!d) return false;
  if (!settled) {
    // Changing right now: one pass, nothing kept.
    bool found = false;
    while (dirent* e = readdir(d)) {
      if (!ascii_case_equal(e->d_name, name)) continue;
      // readdir returns entries in no useful order, so the whole folder is scanned and the
      // smallest name kept. This gives the same answer as the sorted listing.
      if (!found || std::strcmp(e->d_name, match->c_str()) < 0) *match = e->d_name;
      found = true;
    }
    closedir(d);
    return found;
  }
  // Stamped with the times read before the folder was opened. A change made during the reading
  // then leaves the folder with newer times than the listing, and the next look-up discards it.
  folder_listing_struct l{st.st_dev, st.st_ino, st.st_mtim, st.st_ctim, {}};
  while (dirent* e = readdir(d)) l.by_lower.emplace_back(ascii_lower(e->d_name), e->d_name);
  closedir(d);
  std::sort(l.by_lower.begin(), l.by_lower.end());
  bool found = match_in(l, lower, match);
  std::lock_guard<std::mutex> lock(g_listing_lock);
  if (g_listings.size() >= kListingsMax) g_listings.clear();
  g_listings[folder] = std::move(l);
  return found;
}

// ---- the memory seam -----------------------------------------------------------------------------

static std::string g_memory_path;
// Borrowed, not copied: the string must stay alive and unchanged until the seam is cleared with
// null bytes, and as long as a binary stream or a map still uses its data.
static const std::string* g_memory_bytes = nullptr;

void PLAT_set_memory_file(const std::string& path, const std::string* bytes) {
  g_memory_path = bytes ? path : std::string();
  g_memory_bytes = bytes;
}

static const std::string* memory_file(const std::string& path) {
  // The path must be spelled exactly as it was set; letter case is not ignored for the memory
  // file.
  return g_memory_bytes && path == g_memory_path ? g_memory_bytes : nullptr;
}

bool PLAT_resolve_case(const std::string& path, std::string* resolved) {
  if (path.empty()) return false;
  // Most of the work is avoided when the spelling is already right: one lstat answers and no
  // folder is read.
  if (entry_exists(path) || memory_file(path)) {
    *resolved = path;
    return true;
  }
  std::string cur;
  size_t pos = 0;
  if (path[0] == '/') {
    cur = "/";
    pos = 1;
  }
  // Builds the real spelling one component at a time. With data/img/a.png on disk,
  // "Data//IMG/a.png" grows as "data/", then "data/img/", then "data/img/a.png"; the empty
  // component between the two slashes is skipped.
  while (pos < path.size()) {
    size_t slash = path.find('/', pos);
    size_t end = slash == std::string::npos ? path.size() : slash;
    std::string comp = path.substr(pos, end - pos);
    if (!comp.empty()) {
      std::string exact = cur + comp;
      if (entry_exists(exact)) {
        cur = exact;
      } else {
        std::string match;
        // A "." or ".." that does not exist has no other spelling to look for, so the path fails
        // here without a listing.
        if (comp == "." || comp == ".." || !find_case_match(cur, comp, &match)) return false;
        cur += match;
      }
      // Keeps the separator, so each prefix passed to find_case_match ends in '/', and a folder
      // path given with a trailing '/' comes back with one.
      if (slash != std::string::npos) cur += '/';
    }
    if (slash == std::string::npos) break;
    pos = slash + 1;
  }
  *resolved = cur;
  return true;
}

std::string PLAT_resolve_path(const std::string& path) {
  std::string resolved;
  return PLAT_resolve_case(path, &resolved) ? resolved : path;
}

bool PLAT_file_exists(const std::string& path) {
  std::string resolved;
  return PLAT_resolve_case(path, &resolved);
}

bool PLAT_folder_exists(const std::string& path) {
  std::string resolved;
  struct stat st;
  return PLAT_resolve_case(path, &resolved) && stat(resolved.c_str(), &st) == 0 &&
         S_ISDIR(st.st_mode);
}

// Keeps the slash, so folder plus name restores the path: "a/b" gives "a/", "/b" gives "/", and
// "b" gives an empty string, which stands for the current folder.
static std::string folder_of(const std::string& path) {
  size_t slash = path.rfind('/');
  return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

std::string PLAT_save_target(const std::string& path) {
  std::string folder = folder_of(path);
  std::string name = path.substr(folder.size());
  if (!folder.empty()) {
    std::string resolved;
    // A folder that cannot be resolved stays as given; creating the temporary file there then
    // fails and the save reports it.
    if (PLAT_resolve_case(folder, &resolved)) folder = resolved;
    if (folder.back() != '/') folder += '/';
  }
  std::string target = folder + name;
  std::string match;
  // An exact entry wins. With only "Save.dat" present, a save to "save.dat" replaces "Save.dat"
  // instead of adding a second file beside it.
  if (!name.empty() && !entry_exists(target) && find_case_match(folder, name, &match))
    target = folder + match;

  // Saved through to the file a link points at, so the link itself stays a link.
  for (int hops = 0; hops < 40; ++hops) {
    struct stat st;
    // Stops at the first path that is not a link, including one that does not exist yet, so saving
    // through a dangling link creates the file it names. The hop limit ends the walk when links
    // form a circle.
    if (lstat(target.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) break;
    char buf[4096];
    ssize_t n = readlink(target.c_str(), buf, sizeof(buf) - 1);
    if (n <= 0) break;
    // readlink adds no terminating zero, so the length it returned decides where the text ends.
    std::string link(buf, static_cast<size_t>(n));
    // A relative link counts from the folder that holds the link: "a/b" pointing at "../c" becomes
    // "a/../c".
    target = link[0] == '/' ? link : folder_of(target) + link;
  }
  return target;
}

// ---- listings and the program's folder ---------------------------------------------------------

bool PLAT_list_folder(const std::string& path, std::vector<plat_dir_entry_struct>* entries) {
  entries->clear();
  std::string folder = PLAT_resolve_path(path);
  DIR* d = opendir(folder.empty() ? "." : folder.c_str());
  if (!d) return false;
  std::string prefix = folder.empty() || folder.back() == '/' ? folder : folder + '/';
  while (dirent* e = readdir(d)) {
    if (!std::strcmp(e->d_name, ".") || !std::strcmp(e->d_name, "..")) continue;
    bool is_folder = e->d_type == DT_DIR;
    // The entry type does not tell what a link leads to, and some file systems report no type at
    // all; stat settles both. A dangling link is listed as not being a folder.
    if (e->d_type == DT_LNK || e->d_type == DT_UNKNOWN) {
      struct stat st;
      is_folder = stat((prefix + e->d_name).c_str(), &st) == 0 && S_ISDIR(st.st_mode);
    }
    entries->push_back({e->d_name, is_folder});
  }
  closedir(d);
  return true;
}

static std::mutex g_app_folder_lock;
static std::string g_app_folder_override;

void PLAT_set_app_folder_override(const std::string& folder) {
  std::lock_guard<std::mutex> hold(g_app_folder_lock);
  g_app_folder_override = folder;
  // Callers append names directly, so the slash is added when missing. An empty folder ends the
  // override, and the executable's own folder is returned again.
  if (!folder.empty() && folder.back() != '/') g_app_folder_override += '/';
}

std::string PLAT_app_folder() {
  {
    std::lock_guard<std::mutex> hold(g_app_folder_lock);
    if (!g_app_folder_override.empty()) return g_app_folder_override;
  }
  // readlink truncates silently, so grow the buffer until the whole path fits.
  std::string buf(4096, '\0');
  for (;;) {
    ssize_t n = readlink("/proc/self/exe", &buf[0], buf.size());
    if (n <= 0) return std::string();
    // A result that exactly fills the buffer may have been cut, so only a shorter one is accepted;
    // otherwise the buffer doubles and the link is read again.
    if (static_cast<size_t>(n) < buf.size()) {
      buf.resize(static_cast<size_t>(n));
      return folder_of(buf);
    }
    buf.resize(buf.size() * 2);
  }
}

bool PLAT_remove_file(const std::string& path) {
  std::string resolved;
  // unlink acts on the entry itself, so a symbolic link is removed and the file it points at
  // stays.
  if (!PLAT_resolve_case(path, &resolved) || unlink(resolved.c_str()) != 0) return false;
  forget_listing(folder_of(resolved));
  return true;
}

bool PLAT_rename_file(const std::string& from, const std::string& to) {
  std::string source;
  if (!PLAT_resolve_case(from, &source)) return false;
  const std::string target = PLAT_save_target(to);
  if (target.empty() || rename(source.c_str(), target.c_str()) != 0) return false;
  forget_listing(folder_of(source));
  forget_listing(folder_of(target));
  // The rename reaches the disk with its folders, as a save's does.
  for (const std::string& folder : {folder_of(source), folder_of(target)}) {
    // The rename has already taken effect here, so a folder that cannot be opened or synced does
    // not turn the result into a failure.
    int dfd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dfd >= 0) {
      fsync(dfd);
      close(dfd);
    }
  }
  return true;
}

// ---- mappings ----------------------------------------------------------------------------------

static std::atomic<size_t> g_map_copy_limit{PLAT_MAP_COPY_LIMIT};

// Returns the previous limit, so that a caller can put it back afterwards.
size_t PLAT_set_map_copy_limit(size_t limit) { return g_map_copy_limit.exchange(limit); }

int PLAT_map_file(const std::string& path, plat_map_struct* map) {
  // The old fields are overwritten without being freed, so a map still holding a file must go
  // through PLAT_unmap_file first.
  map->data = nullptr;
  map->size = 0;
  map->mapped = false;
  map->copied = false;
  if (const std::string* held = memory_file(path)) {
    if (held->empty()) return PLAT_MAP_NONE;
    // Read-only by contract, as a mapping would be; nothing to unmap.
    map->data = reinterpret_cast<unsigned char*>(const_cast<char*>(held->data()));
    map->size = held->size();
    return PLAT_MAP_OK;
  }
  std::string resolved;
  if (!PLAT_resolve_case(path, &resolved)) return PLAT_MAP_NONE;
  int fd = open(resolved.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return PLAT_MAP_NONE;
  struct stat st;
  // Only regular files with content go on. An empty file could not be mapped anyway, since mmap
  // refuses a length of zero.
  if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_size <= 0) {
    close(fd);
    return PLAT_MAP_NONE;
  }
  if (static_cast<size_t>(st.st_size) <= g_map_copy_limit.load(std::memory_order_relaxed)) {
    const size_t want = static_cast<size_t>(st.st_size);
    unsigned char* copy = new unsigned char[want];
    size_t got = 0;
    // One read may deliver less than asked, so it repeats until the measured size is reached. An
    // interrupted read is retried; an error or an early end leaves got below want.
    while (got < want) {
      const ssize_t n = read(fd, copy + got, want - got);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) break;
      got += static_cast<size_t>(n);
    }
    if (got == want) {
      close(fd);
      map->data = copy;
      map->size = want;
      map->copied = true;
      return PLAT_MAP_OK;
    }
    // A read error, or a file cut short since it was measured: the mapping decides, as for a
    // large file.
    delete[] copy;
  }
  void* p = mmap(nullptr, static_cast<size_t>(st.st_size), PROT_READ, MAP_PRIVATE, fd, 0);
  close(fd);  // the mapping keeps the file
  if (p == MAP_FAILED) return PLAT_MAP_FAILED;
  map->data = static_cast<unsigned char*>(p);
  map->size = static_cast<size_t>(st.st_size);
  map->mapped = true;
  return PLAT_MAP_OK;
}

void PLAT_unmap_file(plat_map_struct* map) {
  // Bytes of a memory file have neither flag set, so they are left alone and just the fields are
  // reset. That reset also makes a second call harmless.
  if (map->data && map->mapped) munmap(map->data, map->size);
  if (map->copied) delete[] map->data;
  map->data = nullptr;
  map->size = 0;
  map->mapped = false;
  map->copied = false;
}

// ---- the save seam -----------------------------------------------------------------------------

static std::atomic<int> g_save_fault{PLAT_FAULT_NONE};

void PLAT_set_save_fault(plat_save_fault_enum fault) { g_save_fault = fault; }

// ---- input stream ------------------------------------------------------------------------------

void plat_inbuf_class::assign(std::vector<char>&& bytes) {
  bytes_ = std::move(bytes);
  char* b = bytes_.data();
  // The get area covers all the bytes at once and underflow is not overridden, so reaching its end
  // is the end of the file. The pointers lead into bytes_, which must not change while they are in
  // use.
  setg(b, b, b + bytes_.size());
}

void plat_inbuf_class::view(const char* data, size_t size) {
  bytes_.clear();
  // The get area is only ever read from.
  char* b = const_cast<char*>(data);
  setg(b, b, b + size);
}

void plat_inbuf_class::release() {
  bytes_.clear();
  bytes_.shrink_to_fit();
  setg(nullptr, nullptr, nullptr);
}

// Moves within the bytes already held; position queries come through here too, as an offset of 0
// from the current place. With 10 bytes, -3 from the end gives 7. Positions 0 to 10 are valid, and
// anything else returns -1 and leaves the position as it was.
plat_inbuf_class::pos_type plat_inbuf_class::seekoff(off_type off, std::ios_base::seekdir dir,
                                                     std::ios_base::openmode which) {
  if (!(which & std::ios_base::in)) return pos_type(off_type(-1));
  const off_type size = egptr() - eback();
  off_type base = 0;
  if (dir == std::ios_base::cur) base = gptr() - eback();
  if (dir == std::ios_base::end) base = size;
  off_type to = base + off;
  if (to < 0 || to > size) return pos_type(off_type(-1));
  setg(eback(), eback() + to, egptr());
  return pos_type(to);
}

plat_inbuf_class::pos_type plat_inbuf_class::seekpos(pos_type pos,
                                                     std::ios_base::openmode which) {
  return seekoff(off_type(pos), std::ios_base::beg, which);
}

// The base class is constructed before buf_, so it may only store the address at this point.
plat_ifstream_class::plat_ifstream_class() : std::istream(&buf_) {}

plat_ifstream_class::plat_ifstream_class(const std::string& path, std::ios_base::openmode mode)
    : std::istream(&buf_) {
  open(path, mode);
}

static bool read_whole(const std::string& path, std::vector<char>* out) {
  std::string resolved;
  if (!PLAT_resolve_case(path, &resolved)) return false;
  int fd = open(resolved.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  struct stat st;
  if (fstat(fd, &st) != 0 || S_ISDIR(st.st_mode)) {
    close(fd);
    return false;
  }
  out->clear();
  // The size is just a hint for the allocation. The loop reads until the end, so a file that
  // reports size 0 but has content, as those in /proc do, is still read whole.
  if (st.st_size > 0) out->reserve(static_cast<size_t>(st.st_size));
  char chunk[65536];
  for (;;) {
    ssize_t n = read(fd, chunk, sizeof(chunk));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      close(fd);
      return false;
    }
    if (n == 0) break;
    out->insert(out->end(), chunk, chunk + n);
  }
  close(fd);
  return true;
}

void plat_ifstream_class::open(const std::string& path, std::ios_base::openmode mode) {
  if (open_) close();
  const std::string* held = memory_file(path);
  // Binary reading uses the held bytes in place. Text mode takes a copy below, because dropping
  // CRs rewrites the bytes.
  if (held && (mode & std::ios_base::binary)) {
    buf_.view(held->data(), held->size());
    open_ = true;
    clear();
    return;
  }
  std::vector<char> bytes;
  if (held) {
    bytes.assign(held->begin(), held->end());
  } else if (!read_whole(path, &bytes)) {
    setstate(std::ios_base::failbit);
    return;
  }
  if (!(mode & std::ios_base::binary)) {
    // Compacts in place; w never passes r, so no unread byte is overwritten. "a", CR, LF, "b", CR
    // becomes "a", LF, "b", CR: the last CR has no LF after it and stays.
    size_t w = 0;
    for (size_t r = 0; r < bytes.size(); ++r) {
      if (bytes[r] == '\r' && r + 1 < bytes.size() && bytes[r + 1] == '\n') continue;
      bytes[w++] = bytes[r];
    }
    bytes.resize(w);
  }
  buf_.assign(std::move(bytes));
  open_ = true;
  // Removes the end-of-file and fail flags of an earlier use, so the same stream object can read
  // another file.
  clear();
}

void plat_ifstream_class::close() {
  if (!open_) {
    setstate(std::ios_base::failbit);
    return;
  }
  buf_.release();
  open_ = false;
}

// ---- output stream -----------------------------------------------------------------------------

plat_outbuf_class::plat_outbuf_class() { setp(buf_, buf_ + sizeof(buf_)); }

plat_outbuf_class::~plat_outbuf_class() = default;

void plat_outbuf_class::attach(int fd) {
  fd_ = fd;
  failed_ = false;
  setp(buf_, buf_ + sizeof(buf_));
}

// Hands the descriptor back still open, and the caller must close it. Characters still in the
// buffer are dropped, so commit flushes before calling this while discard does not.
int plat_outbuf_class::detach() {
  int fd = fd_;
  fd_ = -1;
  setp(buf_, buf_ + sizeof(buf_));
  return fd;
}

// A failure sticks until the next attach, so output cannot resume after a gap and still look
// complete.
bool plat_outbuf_class::write_out(const char* s, size_t n) {
  if (failed_ || fd_ < 0 || g_save_fault == PLAT_FAULT_WRITE) {
    failed_ = true;
    return false;
  }
  while (n > 0) {
    ssize_t w = write(fd_, s, n);
    if (w < 0 && errno == EINTR) continue;
    if (w <= 0) {
      failed_ = true;
      return false;
    }
    // write may accept only part of the data; the loop goes on with the rest.
    s += w;
    n -= static_cast<size_t>(w);
  }
  return true;
}

bool plat_outbuf_class::flush_all() {
  size_t n = static_cast<size_t>(pptr() - pbase());
  // The buffer is marked empty before writing; its bytes are still in place for write_out. After a
  // failure they are not offered again.
  setp(buf_, buf_ + sizeof(buf_));
  if (n > 0 && !write_out(buf_, n)) return false;
  // Reports an earlier failure even when nothing was waiting to be written.
  return !failed_ && fd_ >= 0;
}

// Called when the buffer is full: flushing empties it, so there is room to store ch. With
// end-of-file as ch it only flushes and returns a value that means success.
plat_outbuf_class::int_type plat_outbuf_class::overflow(int_type ch) {
  if (!flush_all()) return traits_type::eof();
  if (traits_type::eq_int_type(ch, traits_type::eof())) return traits_type::not_eof(ch);
  *pptr() = traits_type::to_char_type(ch);
  pbump(1);
  return ch;
}

int plat_outbuf_class::sync() { return flush_all() ? 0 : -1; }

// With 8000 of 8192 bytes used, 100 more are just copied. 500 more flush the 8000 first and are
// then buffered, while 9000 are written directly after the flush, as they would not fit even in an
// empty buffer.
std::streamsize plat_outbuf_class::xsputn(const char* s, std::streamsize n) {
  std::streamsize room = epptr() - pptr();
  if (n <= room) {
    std::memcpy(pptr(), s, static_cast<size_t>(n));
    pbump(static_cast<int>(n));
    return n;
  }
  if (!flush_all()) return 0;
  if (n < static_cast<std::streamsize>(sizeof(buf_))) {
    std::memcpy(pptr(), s, static_cast<size_t>(n));
    pbump(static_cast<int>(n));
    return n;
  }
  return write_out(s, static_cast<size_t>(n)) ? n : 0;
}

plat_ofstream_class::plat_ofstream_class() : std::ostream(&buf_) {}

// Runs while buf_ still exists, so the descriptor is closed and the temporary file removed for a
// save that was not committed.
plat_ofstream_class::~plat_ofstream_class() { discard(); }

// Whether an existing target may be replaced. Root ignores permissions, so the mode bits decide.
static bool target_writable(const std::string& target) {
  struct stat st;
  // A missing target may be created; any other stat error counts as not writable.
  if (stat(target.c_str(), &st) != 0) return errno == ENOENT;
  return !S_ISDIR(st.st_mode) && (st.st_mode & 0222) != 0;
}

// The mode is not read: every save writes the same bytes and replaces the whole target.
void plat_ofstream_class::open(const std::string& path,
                               [[maybe_unused]] std::ios_base::openmode mode) {
  // An unfinished save on this stream is dropped first, because its descriptor and temporary name
  // are about to be overwritten.
  discard();
  path_ = path;
  target_ = PLAT_save_target(path);
  if (!target_writable(target_)) {
    setstate(std::ios_base::failbit);
    return;
  }
  std::string folder = folder_of(target_);
  std::string name = target_.substr(folder.size());
  if (name.empty()) {
    setstate(std::ios_base::failbit);
    return;
  }
  // Hidden beside the target, so the rename stays on one file system.
  static std::atomic<unsigned> counter{0};
  int fd = -1;
  for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
    // The process id separates running programs and the counter separates saves within one.
    // Cutting the name to 180 bytes leaves room for the additions within the usual 255-byte limit
    // on file names.
    temp_ = folder + "." + name.substr(0, 180) + ".tmp" + std::to_string(getpid()) + "_" +
            std::to_string(counter++);
    // O_EXCL refuses a name that already exists, so no other file is overwritten; only that error
    // leads to another attempt.
    fd = ::open(temp_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0 && errno != EEXIST) break;
  }
  if (fd < 0) {
    temp_.clear();
    setstate(std::ios_base::failbit);
    return;
  }
  struct stat st;
  // A replaced file keeps its permission bits, since fchmod is not subject to the umask. A new
  // file keeps 0666 as reduced by the umask.
  if (stat(target_.c_str(), &st) == 0) fchmod(fd, st.st_mode & 07777);
  fd_ = fd;
  buf_.attach(fd);
  clear();
}

bool plat_ofstream_class::commit() {
  if (fd_ < 0) {
    setstate(std::ios_base::failbit);
    return false;
  }
  // Catches a write or formatting error from any time since open, so a partly written file does
  // not reach the rename.
  bool ok = good();
  if (ok) ok = buf_.flush_all();
  int fd = buf_.detach();
  fd_ = -1;
  // The data must be on disk before the rename; otherwise a crash could leave the target's name on
  // an incomplete file.
  if (ok && (g_save_fault == PLAT_FAULT_FLUSH || fsync(fd) != 0)) ok = false;
  // Closed whatever happened before, so that a failed save does not leak the descriptor; an error
  // reported by close fails the save as well.
  if (close(fd) != 0) ok = false;
  // Checked again because the mode may have changed since open, and rename looks at the folder's
  // permissions, not at those of the file it replaces.
  if (ok && !target_writable(target_)) ok = false;
  if (ok && (g_save_fault == PLAT_FAULT_RENAME || rename(temp_.c_str(), target_.c_str()) != 0))
    ok = false;
  if (!ok) {
    // After a failed step the target has not been replaced, so removing the temporary file is all
    // the cleanup needed.
    unlink(temp_.c_str());
    temp_.clear();
    setstate(std::ios_base::failbit);
    return false;
  }
  temp_.clear();
  forget_listing(folder_of(target_));
  // The rename itself reaches the disk with the folder.
  int dfd = ::open(folder_of(target_).empty() ? "." : folder_of(target_).c_str(),
                   O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  // The new file is already in place, so a failure to sync the folder is not reported.
  if (dfd >= 0) {
    fsync(dfd);
    close(dfd);
  }
  return true;
}

void plat_ofstream_class::discard() {
  // Makes repeated calls harmless, including the one from the destructor after a commit, which has
  // already reset fd_.
  if (fd_ < 0) return;
  close(buf_.detach());
  fd_ = -1;
  unlink(temp_.c_str());
  temp_.clear();
}
