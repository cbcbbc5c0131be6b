// The example flight plan: a local flight from KSBD's runway 06 over the PDZ VOR and the AWH NDB
// back to KSBD, written through the plan writer and read back through the plan reader.
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <unordered_map>

#include "core/app_paths.h"
#include "core/scan.h"
#include "core/con_struct.h"
#include "core/con_units.h"
#include "core/helpers.h"
#include "core/hl_types.h"
#include "core/nav_data_struct.h"
#include "core/nav_struct.h"
#include "panel/avionics/flight_plan.h"
#include "scenery/formats/io_apt_nav.h"
#include "tools/datagen/datagen.h"

namespace {

// One fixed table of five entries drives both halves of this kit: making the plan and checking it.
// The make function puts the table into the global nav and has the plan writer save it; the verify
// function clears nav, has the plan reader fill it from the file, and compares the result with the
// same table. Since nav is the only channel to writer and reader, each half holds a keeper that
// restores the caller's plan on leaving.
struct dg_plan_entry_struct {
  int type;
  const char* id;
  const char* alt;
  float lat, lon;
};

// Entry 0 is the threshold of runway 06, about 1524 m before the runway's midpoint along 060:
// 34.0954 - 0.0069, -117.2349 - 0.0143, to the hundredth as the unit keys it.
constexpr dg_plan_entry_struct kPlan[] = {
    {FMS_LATLON, "+34.08 -117.24", "0", 34.08f, -117.24f},
    {FMS_APT, "KSBD", "2000", float(DATAGEN_KSBD_LAT), float(DATAGEN_KSBD_LON)},
    {FMS_VOR, "PDZ", "6000", 34.2f, -117.3f},
    {FMS_NDB, "AWH", "5000", 34.05f, -117.4f},
    {FMS_APT, "KSBD", "2000", float(DATAGEN_KSBD_LAT), float(DATAGEN_KSBD_LON)},
};
// Counted from the table, so a new row reaches both functions. It must not exceed NAV_FMS_ENTRIES,
// since each row is stored at its own index in nav.
constexpr int kPlanEntries = sizeof kPlan / sizeof kPlan[0];

// The plan of nav put back when the kit is done with it.
class dg_nav_keeper_class {
 public:
  // Takes the snapshot at construction, so a keeper has to be declared before the first change to
  // nav.
  dg_nav_keeper_class() : saved_(std::make_unique<nav_struct>(nav)) {}
  // Runs on every way out, including the early returns of the verify function.
  ~dg_nav_keeper_class() { nav = *saved_; }
  dg_nav_keeper_class(const dg_nav_keeper_class&) = delete;
  dg_nav_keeper_class& operator=(const dg_nav_keeper_class&) = delete;

 private:
  std::unique_ptr<nav_struct> saved_;
};

// A file that cannot be opened gives an empty string, not an error; its identifiers then show up
// as not found.
std::string dg_plan_bytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace

std::string DATAGEN_fms_plan_path() { return DATAGEN_folder_literal(&fms_path) + "KSBD local.fms"; }

std::string DATAGEN_make_fms_plan(const std::string& tree, const datagen_file_struct& file) {
  const std::string path = DATAGEN_tree_path(tree, file.path);
  std::error_code ec;
  std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
  dg_nav_keeper_class keep;
  // Starts from an empty plan, so nothing of the caller's plan gets into the file behind the five
  // entries.
  nav = nav_struct{};
  for (int e = 0; e < kPlanEntries; ++e) {
    nav.fms_type[e] = kPlan[e].type;
    C_to_C(kPlan[e].id, nav.fms_idstr[e], NAV_FMS_ID_CHARS);
    C_to_C(kPlan[e].alt, nav.fms_altstr[e], NAV_FMS_ALT_CHARS);
    nav.fms_lat[e] = kPlan[e].lat;
    nav.fms_lon[e] = kPlan[e].lon;
  }
  // Entry 0 is the departure threshold, so the flight's first target is entry 1.
  nav.fms_next_index = 1;
  return FMS_plan_write_file(path) ? "" : "cannot write";
}

void DATAGEN_verify_fms_plan(const std::string& tree, const datagen_file_struct& file,
                             std::vector<std::string>* faults) {
  auto fault = [&](const std::string& what) { faults->push_back(file.path + ": " + what); };
  dg_nav_keeper_class keep;
  nav = nav_struct{};
  const std::string path = DATAGEN_tree_path(tree, file.path);
  if (!std::filesystem::exists(path)) return fault("missing");
  if (!FMS_plan_read_file(path, 1)) return fault("the plan reader refuses it");
  // Runs over all slots and not just the five: a surplus entry in the file is a fault too.
  for (int e = 0; e < NAV_FMS_ENTRIES; ++e) {
    const int want = e < kPlanEntries ? kPlan[e].type : FMS_EMPTY;
    if (nav.fms_type[e] != want)
      fault("entry " + std::to_string(e) + " is of type " + std::to_string(nav.fms_type[e]));
  }

  // The identifiers are found in Earth's generated airports and navaids.
  con_struct units{};
  // Must come before the two reads below, which take the feet to metres factor from units.
  CON_set_units(units);
  const std::string apt = dg_plan_bytes(DATAGEN_tree_path(tree, DATAGEN_folder_literal(&ear_path) + "apt.dat"));
  const std::string nav_file = dg_plan_bytes(DATAGEN_tree_path(tree, DATAGEN_folder_literal(&ear_path) + "nav.dat"));
  std::vector<vec_apt_struct> apts;
  std::vector<vec_nav_struct> navs;
  std::vector<vec_fix_struct> fixes;
  std::unordered_map<long, long> apt_hash;
  std::unordered_multimap<long, long> nav_hash;
  std::string text;
  IO_apt_read_bytes(reinterpret_cast<const unsigned char*>(apt.data()), long(apt.size()), APT_IO_READ,
                    true, units.fttomtrs, &apts, &apt_hash, &text);
  IO_nav_read_bytes(reinterpret_cast<const unsigned char*>(nav_file.data()), long(nav_file.size()),
                    true, 0, units.fttomtrs, &navs, &nav_hash, &text);
  // Entry 0 is a bare position without an identifier, so the search starts at 1. It uses the
  // identifiers and coordinates read back from the file, not those of the table. The list of fixes
  // stays empty because the plan names none.
  for (int e = 1; e < kPlanEntries; ++e) {
    int index = -1;
    if (!get_index_from_id(nav.fms_idstr[e], nav.fms_type[e], &index, nav.fms_lat[e],
                           nav.fms_lon[e], apts, navs, fixes))
      fault(std::string("identifier ") + nav.fms_idstr[e] + " not found");
  }
}
