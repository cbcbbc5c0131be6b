// Scenery packages, their library of exported resources, and the lookup that turns the partial
// paths scenery files name into real files.
//
// A package is a folder directly inside the custom scenery folder or the default scenery folder.
// ZAD_ScanSceneryFolder lists them once at start-up into `scenery_packages` (core/hl_types.h),
// highest priority first: every custom package before every default one, each folder's packages
// in byte order of their names. A package's "library.txt" exports real files under virtual paths;
// the library maps each virtual path to the first package (in priority order) that exports it and
// to that package's real paths, each relative to the package folder and repeated by its weight.
// Both stay unchanged after the scan and are read on the main thread only.
//
// The locators try candidate files in a fixed order: a library export first (Primary forms),
// then the package's own folders, then the program's folders. Candidates begin with the
// converted app_path, so a caller that cuts app_path off by its length gets its own file back.
// Partial paths from scenery files must pass scenery_path_is_safe (core/helpers.h): one that
// would leave its folder finds nothing.
#pragma once
#include <iosfwd>
#include <map>
#include <string>
#include <utility>
#include <vector>

// What is sought; selects the candidate folders.
enum {
  ZAD_RES_PLAIN = 0,
  ZAD_RES_TEXTURE = 1,  // only the ".png" and ".bmp" forms of the name are tried
  ZAD_RES_TERRAIN = 2,  // as a parent type: images go to "custom terrain textures:"
  ZAD_RES_OBJECT = 3,
  ZAD_RES_NETWORK = 4,
  ZAD_RES_FACADE = 5,
  ZAD_RES_FOREST = 6
};

// Copies one "EXPORT_RATIO" statement may add: larger counts are held to it, negative ones read
// as 0 (each with a line in the error log).
inline constexpr int ZAD_EXPORT_RATIO_MAX = 1000;

// A library entry: the owning package's index in `scenery_packages` and its export list.
using zad_library_entry = std::pair<int, std::vector<std::string>>;
using zad_library_map = std::map<std::string, zad_library_entry>;

// ---- package scan ------------------------------------------------------------------------------

// Rebuilds `scenery_packages` and the library from the two scenery folders and writes the package
// list to the error log. Borrows `wrk_path` and the browser's item list as scratch. A library
// whose header is refused is the fatal "Incorrect version for scenery library file." alert.
void ZAD_ScanSceneryFolder();

// Reads one library file's bytes as package `package`'s: entries are created with that owner when
// absent, and only entries it owns gain exports. Clamped counts and refused exports each write
// one line to `log`. 1 when read; 0, with nothing changed, when the header is refused. Never
// alerts.
int ZAD_ReadLibraryBytes(const unsigned char* data, long size, int package,
                         const std::string& lib_name, zad_library_map* library, std::ostream& log);

// The package folder (in platform form, with its separator) that holds `inParentDir`, or "" for
// a path in no package (a file directly in a scenery folder is in none).
std::string extract_package(const std::string& inParentDir);

// ---- resource lookup ---------------------------------------------------------------------------

// A virtual path with at least one export becomes the picked export's full path, unconverted;
// true then. False, `ioPath` unchanged, otherwise. Two or more exports draw one random number.
bool ZAD_LookupLibraryResource(std::string& ioPath);

// The picked export, converted, when the library has one; else ZAD_LocateResourceNoLib. No
// existence test of library results.
void ZAD_LocateResourcePrimary(int inType, const std::string& inPartialPath,
                               const std::string& inPackage, bool inDebug, std::string& outPath);

// Every export of the library entry, converted, in list order (repeats kept); else the single
// result of ZAD_LocateResourceNoLib, or nothing.
void ZAD_LocateResourcePrimaryMultiple(int inType, const std::string& inPartialPath,
                                       const std::string& inPackage, bool inDebug,
                                       std::vector<std::string>& outPath);

// The first candidate that is a readable regular file, in the spelling found on disk; "" when
// none is. `inPackage` is a package folder ending with its separator, or empty (then no package
// candidates are tried). With inDebug a failed search logs one line per candidate.
void ZAD_LocateResourceNoLib(int inType, const std::string& inPartialPath,
                             const std::string& inPackage, bool inDebug, std::string& outPath);

// As ZAD_LocateResourceNoLib for a file named inside another one: the parent's folder first, then
// the custom folders of the package holding it (the terrain texture folder for a parent of type
// ZAD_RES_TERRAIN, else the object texture folder), then the program's folders. Never consults
// the library.
void ZAD_LocateResourceSecondary(int inType, int inParentType, const std::string& inParentDir,
                                 const std::string& inPartialPath, bool inDebug,
                                 std::string& outPath);
