// Files as the suite sees them: case-insensitive opening, safe saving, listings, mappings.
//
// Names in the code and in the data differ in letter case, as they could on the file system the
// data was made on. Every read, map, existence test and listing therefore resolves its path first:
// the exact path when it exists, else each missing component matched without regard to ASCII
// case (the first match in byte order when several differ only in case).
//
// Saves never write the target in place. The writer fills a hidden temporary file beside the
// target, and only a write, flush, close and rename that all succeed replace the old file; any
// failure leaves the old file as it was and removes the temporary one.
#pragma once
#include <cstddef>
#include <istream>
#include <ostream>
#include <streambuf>
#include <string>
#include <vector>

// ---- paths -------------------------------------------------------------------------------------

// The existing entry that `path` names, letter case ignored where the exact spelling is missing.
// Returns false (and leaves `resolved` alone) when nothing matches.
bool PLAT_resolve_case(const std::string& path, std::string* resolved);

// `path` resolved for reading, or `path` unchanged when nothing matches.
std::string PLAT_resolve_path(const std::string& path);

// Whether the path names an existing entry, or an existing folder; case resolved.
bool PLAT_file_exists(const std::string& path);
bool PLAT_folder_exists(const std::string& path);

// The path a save to `path` replaces: the folder resolved as for reading; the name as given,
// unless only an entry differing in case exists, which the save then replaces. A symbolic link is
// followed to the file it points at.
std::string PLAT_save_target(const std::string& path);

struct plat_dir_entry_struct {
  std::string name;
  bool is_folder;
};

// The entries of a folder without "." and "..", in no particular order (callers sort).
// Returns false when the folder cannot be read.
bool PLAT_list_folder(const std::string& path, std::vector<plat_dir_entry_struct>* entries);

// The running program's own folder with a trailing '/': the resolved path of the executable up to
// and including its last '/', taken verbatim whatever its length. Tests point it elsewhere.
std::string PLAT_app_folder();

// Removes a file (case resolved); false when there was nothing to remove.
bool PLAT_remove_file(const std::string& path);

// Renames the file `from` (case resolved) to `to`, replacing an existing target (an entry that
// differs from `to` only in case is the one replaced, as a save would). False when `from` is
// missing or the rename fails (the target is a folder, the folder of `to` is missing, ...), with
// both entries as they were. Look-ups made afterwards see the change at once.
bool PLAT_rename_file(const std::string& from, const std::string& to);

// ---- read-only mappings ------------------------------------------------------------------------

struct plat_map_struct {
  unsigned char* data = nullptr;
  size_t size = 0;
  bool mapped = false;  // false for a memory file's bytes, which are not unmapped
  bool copied = false;  // the bytes are a heap copy of a small file, freed by the unmapping
};

enum { PLAT_MAP_FAILED = -1, PLAT_MAP_NONE = 0, PLAT_MAP_OK = 1 };

// Files up to this size are read into a heap copy instead of mapped. Undoing a mapping makes the
// kernel flush the page tables of every processor the program's threads run on; with the
// renderer's threads about, the hundreds of small images and data files a start-up reads spent
// more time unmapping than decoding.
inline constexpr size_t PLAT_MAP_COPY_LIMIT = size_t(1) << 20;

// Maps the whole file read-only (a file of at most PLAT_MAP_COPY_LIMIT bytes is read into a copy,
// which the caller treats the same way). PLAT_MAP_NONE for a missing, unreadable or empty file
// (nothing held), PLAT_MAP_FAILED when the file opened but could not be mapped, PLAT_MAP_OK
// otherwise.
int PLAT_map_file(const std::string& path, plat_map_struct* map);
void PLAT_unmap_file(plat_map_struct* map);

// ---- streams -----------------------------------------------------------------------------------

// Holds a whole input file; text mode delivers a CR LF pair as a single LF, as the platform the
// data files come from did. A lone CR, and every binary read, are delivered as stored.
class plat_inbuf_class : public std::streambuf {
 public:
  void assign(std::vector<char>&& bytes);
  // Reads `size` bytes held elsewhere, which must outlive the reading (the memory seam).
  void view(const char* data, size_t size);
  void release();

 protected:
  pos_type seekoff(off_type off, std::ios_base::seekdir dir,
                   std::ios_base::openmode which) override;
  pos_type seekpos(pos_type pos, std::ios_base::openmode which) override;

 private:
  std::vector<char> bytes_;
};

// Writes into a temporary file descriptor; the seam's write fault makes every write fail.
class plat_outbuf_class : public std::streambuf {
 public:
  plat_outbuf_class();
  ~plat_outbuf_class() override;
  void attach(int fd);
  int detach();
  bool flush_all();

 protected:
  int_type overflow(int_type ch) override;
  int sync() override;
  std::streamsize xsputn(const char* s, std::streamsize n) override;

 private:
  bool write_out(const char* s, size_t n);
  int fd_ = -1;
  bool failed_ = false;
  char buf_[8192];
};

// The input file stream: open in text or binary mode (std::ios::binary), path case resolved.
class plat_ifstream_class : public std::istream {
 public:
  plat_ifstream_class();
  explicit plat_ifstream_class(const std::string& path,
                               std::ios_base::openmode mode = std::ios_base::in);
  plat_ifstream_class(const plat_ifstream_class&) = delete;
  plat_ifstream_class& operator=(const plat_ifstream_class&) = delete;

  // Sets failbit when the file cannot be read; an open stream is closed first.
  void open(const std::string& path, std::ios_base::openmode mode = std::ios_base::in);
  bool is_open() const { return open_; }
  void close();

 private:
  plat_inbuf_class buf_;
  bool open_ = false;
};

// The output file stream of a safe save. `open` starts the temporary file; `commit` finishes the
// save; closing or destroying an uncommitted stream discards what was written.
class plat_ofstream_class : public std::ostream {
 public:
  plat_ofstream_class();
  ~plat_ofstream_class() override;
  plat_ofstream_class(const plat_ofstream_class&) = delete;
  plat_ofstream_class& operator=(const plat_ofstream_class&) = delete;

  // Sets failbit when the save cannot start: the folder is missing, or the target exists with no
  // write-permission bit. Text and binary output are the same bytes (lines end in LF).
  void open(const std::string& path, std::ios_base::openmode mode = std::ios_base::out);
  bool is_open() const { return fd_ >= 0; }

  // Checks the stream after the last write, flushes to disk, closes, checks the close and renames
  // over the target. False on any failure: the temporary file is gone and the old file intact.
  bool commit();

  // Drops the temporary file; the target is untouched.
  void discard();

  // The path given to open, and the file the save replaces.
  const std::string& path() const { return path_; }
  const std::string& target() const { return target_; }

 private:
  plat_outbuf_class buf_;
  int fd_ = -1;
  std::string path_, target_, temp_;
};
