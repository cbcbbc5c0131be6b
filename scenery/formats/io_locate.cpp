// Scenery package scan, the library of exports, and the resource locators.
#include "scenery/formats/io_locate.h"

#include <filesystem>
#include <fstream>
#include <iomanip>
#include <ostream>

#include "core/alert.h"
#include "core/file_io.h"
#include "core/helpers.h"
#include "core/hl_types.h"
#include "core/mem_map.h"
#include "core/opensave.h"
#include "core/util.h"
#include "platform/files.h"
#include "scenery/formats/io_locate_internal.h"

namespace {

// Filled by the scan, read by the lookups; private to this module.
zad_library_map zad_library;

const int kLocateLibraryVersions[] = {800, 0};

std::string locate_converted(std::string path) {
  set_dir_chars(&path);
  return path;
}

// Appends the packages of one scenery folder, as the browser lists its sub-folders.
void locate_add_packages(const std::string& scenery_folder) {
  // The listing works on wrk_path, so that is set first. Its items land in g_path, which the next
  // folder's listing uses again, so they are copied out at once.
  wrk_path = locate_converted(scenery_folder);
  const int n = opensave_getitems(1);
  for (int i = 0; i < n; ++i) scenery_packages.push_back(g_path[i]);
}

// A candidate counts when it is a regular file that opens for reading; *found gets the spelling
// on disk, so one file always gives one path.
bool locate_file_readable(const std::string& candidate, std::string* found) {
  std::string resolved;
  if (!PLAT_resolve_case(candidate, &resolved)) return false;
  // With an error code the test reports a file system failure as false instead of throwing.
  std::error_code ec;
  if (!std::filesystem::is_regular_file(resolved, ec)) return false;
  // Opening is the real permission test; the probe closes itself when the function returns.
  std::ifstream probe(resolved, std::ios::binary);
  if (!probe.is_open()) return false;
  *found = resolved;
  return true;
}

// The two image forms: the last four characters replaced, a name of four or fewer unchanged.
std::string locate_image_form(const std::string& name, const char* ext) {
  // "grass.png" with ".bmp" keeps its first five characters and becomes "grass.bmp". The guard
  // also keeps the subtraction from wrapping below zero on short names.
  if (name.size() <= 4) return name;
  return name.substr(0, name.size() - 4) + ext;
}

// Adds the program's own folders for a type: the tail both candidate lists share.
void locate_program_candidates(int inType, const std::string& x, std::vector<std::string>* out) {
  const std::string png = locate_image_form(x, ".png"), bmp = locate_image_form(x, ".bmp");
  const std::string res = app_path + "Resources:";
  switch (inType) {
    case ZAD_RES_TEXTURE:
      // The folder outranks the image form: both forms are tried in the terrain folder before
      // either is tried in the next one. The colons are separators that locate_try converts later.
      for (const std::string* f : {&png, &bmp}) out->push_back(bmp_path + "terrain:" + *f);
      for (const std::string* f : {&png, &bmp}) out->push_back(bmp_path + *f);
      for (const std::string* f : {&png, &bmp}) out->push_back(res + *f);
      break;
    case ZAD_RES_TERRAIN:
      out->push_back(bmp_path + "terrain:" + x);
      out->push_back(bmp_path + x);
      out->push_back(res + x);
      break;
    case ZAD_RES_OBJECT:
    case ZAD_RES_NETWORK:
    case ZAD_RES_FACADE:
    case ZAD_RES_FOREST:
      out->push_back(obj_path + x);
      out->push_back(res + x);
      break;
    case ZAD_RES_PLAIN:
      out->push_back(res + x);
      break;
    default:
      break;
  }
}

// Tries the candidates in order, each converted first. On failure with inDebug, one log line per
// candidate; `parent` adds the parent folder to the line (the Secondary form's wording).
void locate_try(const std::vector<std::string>& candidates, const std::string& x,
                const std::string* parent, bool inDebug, std::string& outPath) {
  // Holds the converted spelling of each candidate tried, so a failed search can log exactly the
  // paths it looked at.
  std::vector<std::string> converted;
  converted.reserve(candidates.size());
  for (const std::string& c : candidates) {
    // A name from a scenery file too long for a path finds nothing, instead of the path routines'
    // fatal alert on an over-long string.
    if (c.size() >= static_cast<size_t>(TEXT_MAX)) continue;
    converted.push_back(locate_converted(c));
    std::string found;
    if (locate_file_readable(converted.back(), &found)) {
      // outPath is written only on a hit; the callers clear it beforehand, which is how a failed
      // search comes to return an empty path.
      outPath = found;
      return;
    }
  }
  if (!inDebug) return;
  for (const std::string& c : converted) {
    xer << "Failed to find resource '" << x;
    if (parent) xer << "' (parent = '" << *parent;
    xer << "' at '" << c << "'\n";
  }
}

// A partial path that would leave its folder finds nothing.
bool locate_refused(const std::string& x, bool inDebug) {
  // Tested before any candidate is built, with outPath already cleared by the caller, so a refusal
  // looks the same as a file not found.
  if (scenery_path_is_safe(x)) return false;
  if (inDebug) xer << "Refused resource path '" << x << "': it leaves its folder\n";
  return true;
}

// The library entry for a path when it has exports and a valid owner.
const zad_library_entry* locate_library_entry(const std::string& path) {
  // Uses find rather than the index operator, which would add an empty entry for every unknown
  // path. An entry without exports counts as absent, so the Primary locators go on to search
  // files. The returned pointer goes into zad_library and is good only until the next scan clears
  // it.
  auto it = zad_library.find(path);
  if (it == zad_library.end() || it->second.second.empty()) return nullptr;
  const int owner = it->second.first;
  // The owner is used as an index into scenery_packages without a further test by the callers.
  if (owner < 0 || owner >= static_cast<int>(scenery_packages.size())) return nullptr;
  return &it->second;
}

// Picks one export; a single export draws nothing (int_rand with equal bounds).
std::string locate_pick(const zad_library_entry& entry) {
  const std::vector<std::string>& list = entry.second;
  // The list must not be empty, which locate_library_entry ensures. Weights work through
  // repetition: one path exported with ratio 3 and another with ratio 1 make four items, drawn
  // with index 0 to 3, so the first path holds three of the four places.
  const int pick = int_rand(0, static_cast<int>(list.size()) - 1);
  return scenery_packages[entry.first] + list[pick];
}

}  // namespace

// ---- package scan ------------------------------------------------------------------------------

int ZAD_ReadLibraryBytes(const unsigned char* data, long size, int package,
                         const std::string& lib_name, zad_library_map* library,
                         std::ostream& log) {
  int c_use = 0, c_max = 0;
  // The header is checked before the library is touched, so a refusal leaves the map as it was.
  if (!MAP_check_bytes_text_typed(data, size, &c_use, &c_max, kLocateLibraryVersions, "LIBRARY",
                                  nullptr))
    return 0;
  std::string virtual_path, real_path;
  while (TXT_MAP_continue(data, c_use, c_max)) {
    int count = 1;
    if (TXT_MAP_str_match_space(data, &c_use, c_max, "EXPORT", 0)) {
      // count stays 1
    } else if (TXT_MAP_str_match_space(data, &c_use, c_max, "EXPORT_RATIO", 0)) {
      // A count that ends its line leaves the statement without paths: skipped, so that the
      // next line is never taken for them.
      int c = c_use;
      while (c < c_max && data[c] == ' ') ++c;
      while (c < c_max && data[c] != ' ' && data[c] != '\r' && data[c] != '\n') ++c;
      count = TXT_MAP_int_scan(data, &c_use, c_max);
      // c has looked ahead from the keyword to the end of the count without moving c_use. In
      // "EXPORT_RATIO 3 a.obj b.obj" it stops at the blank after 3 and the paths are read; in
      // "EXPORT_RATIO 3" followed by a line end it stops at that line end and the statement is
      // skipped.
      if (c >= c_max || data[c] != ' ') {
        TXT_MAP_finish_line(data, &c_use, c_max);
        continue;
      }
    } else {
      // Any other statement is passed over to the end of its line.
      TXT_MAP_str_scan_eoln(data, &c_use, c_max, nullptr);
      continue;
    }
    virtual_path.clear();
    real_path.clear();
    TXT_MAP_str_scan_space(data, &c_use, c_max, &virtual_path);
    TXT_MAP_str_scan_eoln(data, &c_use, c_max, &real_path);

    // A count of 5000 becomes 1000 and one of -2 becomes 0; a plain 0 passes without a log line.
    // After this the count is never negative, which the cast to size_t below depends on.
    if (count < 0 || count > ZAD_EXPORT_RATIO_MAX) {
      const int held = count < 0 ? 0 : ZAD_EXPORT_RATIO_MAX;
      log << "Library " << lib_name << ": export count " << count << " of '" << virtual_path
          << "' taken as " << held << "\n";
      count = held;
    }
    // An existing entry is left as it is, so the first package to name a virtual path keeps it.
    // The entry is made before the path is checked, so a refused export or a count of 0 still
    // claims the virtual path and shuts out packages read later.
    zad_library_entry& entry = library->try_emplace(virtual_path, package,
                                                    std::vector<std::string>()).first->second;
    // Further exports of the same virtual path by its owner add to the list as variants; those of
    // another package are ignored.
    if (entry.first != package) continue;
    if (!scenery_path_is_safe(real_path)) {
      log << "Library " << lib_name << ": export '" << real_path << "' of '" << virtual_path
          << "' refused: it leaves its package\n";
      continue;
    }
    entry.second.insert(entry.second.end(), static_cast<size_t>(count), real_path);
  }
  return 1;
}

void ZAD_ScanSceneryFolder() {
  // Both are cleared together because library entries refer to packages by index; a new package
  // list would give old entries the wrong owners.
  zad_library.clear();
  scenery_packages.clear();
  // The order of these two calls is the priority: a package's index is also its rank and its owner
  // number in the library.
  locate_add_packages(cus_path);
  locate_add_packages(def_path);

  xer << "I found the following scenery packages (prioritized in this order):\n";
  for (size_t i = 0; i < scenery_packages.size(); ++i) {
    const std::string& package = scenery_packages[i];
    xer << std::setw(3) << i << " " << package << "\n";
    // File names are appended directly, here and in locate_pick, so each package path has to end
    // with its separator.
    const std::string lib_name = package + "library.txt";
    unsigned char* add = nullptr;
    XMappedFile lib(lib_name, &add);
    // A package without a readable library.txt stays in the list; it just exports nothing.
    if (!add) continue;
    if (!ZAD_ReadLibraryBytes(add, lib.size(), static_cast<int>(i), lib_name, &zad_library, xer))
      __MACIBM_alert(0, "Incorrect version for scenery library file.", "", lib_name, package,
                     ALERT_FATAL, "io_locate", __LINE__);
  }
  xer.flush();
}

const zad_library_map& ZAD_LibraryView() { return zad_library; }

std::string extract_package(const std::string& inParentDir) {
  // The path and both folder prefixes are brought to the same form, since the comparison below is
  // byte by byte.
  const std::string path = locate_converted(inParentDir);
  for (const std::string* folder : {&cus_path, &def_path}) {
    const std::string prefix = locate_converted(*folder);
    // An empty prefix would match every path, so a folder that is not set is passed over.
    if (prefix.empty() || path.compare(0, prefix.size(), prefix) != 0) continue;
    // The search starts behind the prefix, so it finds the end of the package name. With prefix
    // "x/Custom/" (9 characters) and path "x/Custom/Alps/objects/", the separator is at 13 and
    // "x/Custom/Alps/" is returned.
    const size_t sep = path.find_first_of("\\/:", prefix.size());
    if (sep != std::string::npos) return path.substr(0, sep + 1);
    return "";
  }
  return "";
}

// ---- resource lookup ---------------------------------------------------------------------------

bool ZAD_LookupLibraryResource(std::string& ioPath) {
  const zad_library_entry* entry = locate_library_entry(ioPath);
  if (!entry) return false;
  ioPath = locate_pick(*entry);
  return true;
}

void ZAD_LocateResourcePrimary(int inType, const std::string& inPartialPath,
                               const std::string& inPackage, bool inDebug, std::string& outPath) {
  // The virtual path serves only as a key here, so it needs no path check; the exports behind it
  // were checked when the library was read.
  if (const zad_library_entry* entry = locate_library_entry(inPartialPath)) {
    outPath = locate_converted(locate_pick(*entry));
    return;
  }
  ZAD_LocateResourceNoLib(inType, inPartialPath, inPackage, inDebug, outPath);
}

void ZAD_LocateResourcePrimaryMultiple(int inType, const std::string& inPartialPath,
                                       const std::string& inPackage, bool inDebug,
                                       std::vector<std::string>& outPath) {
  outPath.clear();
  if (const zad_library_entry* entry = locate_library_entry(inPartialPath)) {
    // Takes the whole list instead of drawing from it, so no random number is used and the repeats
    // still carry the weights.
    for (const std::string& e : entry->second)
      outPath.push_back(locate_converted(scenery_packages[entry->first] + e));
    return;
  }
  std::string one;
  ZAD_LocateResourceNoLib(inType, inPartialPath, inPackage, inDebug, one);
  if (!one.empty()) outPath.push_back(one);
}

void ZAD_LocateResourceNoLib(int inType, const std::string& inPartialPath,
                             const std::string& inPackage, bool inDebug, std::string& outPath) {
  // Cleared before the partial path is read, so outPath must not be the same string as
  // inPartialPath or inPackage.
  outPath.clear();
  const std::string& x = inPartialPath;
  if (locate_refused(x, inDebug)) return;
  const std::string png = locate_image_form(x, ".png"), bmp = locate_image_form(x, ".bmp");
  std::vector<std::string> c;
  // Without a package the package candidates would resolve against the current folder.
  if (!inPackage.empty()) {
    const std::string& P = inPackage;
    switch (inType) {
      case ZAD_RES_TEXTURE:
        // Gives six candidates: the package folder itself, then the two texture folders, with png
        // before bmp in each.
        for (const char* sub : {"", "custom terrain textures:", "custom object textures:"})
          for (const std::string* f : {&png, &bmp}) c.push_back(P + sub + *f);
        break;
      case ZAD_RES_TERRAIN:
        c.push_back(P + x);
        c.push_back(P + "custom terrain textures:" + x);
        break;
      case ZAD_RES_OBJECT:
      case ZAD_RES_NETWORK:
      case ZAD_RES_FACADE:
      case ZAD_RES_FOREST:
        c.push_back(P + x);
        c.push_back(P + "custom objects:" + x);
        break;
      default:
        c.push_back(P + x);
        break;
    }
  }
  // Added last, so a package's own file wins over the program's file of the same name.
  locate_program_candidates(inType, x, &c);
  locate_try(c, x, nullptr, inDebug, outPath);
}

void ZAD_LocateResourceSecondary(int inType, int inParentType, const std::string& inParentDir,
                                 const std::string& inPartialPath, bool inDebug,
                                 std::string& outPath) {
  // As in ZAD_LocateResourceNoLib, outPath must be a different string from the inputs, which are
  // read after this.
  outPath.clear();
  const std::string& x = inPartialPath;
  if (locate_refused(x, inDebug)) return;
  const std::string png = locate_image_form(x, ".png"), bmp = locate_image_form(x, ".bmp");
  std::vector<std::string> c;
  const std::string& D = inParentDir;
  // An empty parent folder would turn the names into paths relative to the current folder. A
  // folder that is given has to end with its separator, since names are appended directly.
  if (!D.empty()) {
    if (inType == ZAD_RES_TEXTURE) {
      c.push_back(D + png);
      c.push_back(D + bmp);
    } else {
      c.push_back(D + x);
    }
    // Empty when the parent lies in neither scenery folder; then only the parent's folder and the
    // program's folders are searched.
    const std::string K = extract_package(D);
    if (!K.empty()) {
      // The parent's type matters for textures alone; the other types have a fixed custom folder.
      const char* T = inParentType == ZAD_RES_TERRAIN ? "custom terrain textures:"
                                                      : "custom object textures:";
      switch (inType) {
        case ZAD_RES_TEXTURE:
          c.push_back(K + T + png);
          c.push_back(K + T + bmp);
          break;
        case ZAD_RES_TERRAIN:
          c.push_back(K + "custom terrain textures:" + x);
          break;
        case ZAD_RES_OBJECT:
        case ZAD_RES_NETWORK:
        case ZAD_RES_FACADE:
        case ZAD_RES_FOREST:
          c.push_back(K + "custom objects:" + x);
          break;
        default:
          break;
      }
    }
  }
  locate_program_candidates(inType, x, &c);
  locate_try(c, x, &D, inDebug, outPath);
}
