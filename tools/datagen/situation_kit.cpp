// The example situation "Output:situations:net test.sit", the file a peer's "LSIT" datagram can
// name on a fresh installation: the trainer standing on KSBD's runway 06, written through the
// simulator's own situation writer from its own start-up defaults and read back through its
// reader.
#include <cmath>
#include <cstring>
#include <filesystem>
#include <memory>

#include "core/acf_struct.h"
#include "core/atmosphere_struct.h"
#include "core/con_struct.h"
#include "core/flt_struct.h"
#include "core/hl_types.h"
#include "core/mnw_struct.h"
#include "core/msc_struct.h"
#include "core/nav_struct.h"
#include "core/prefs_io.h"
#include "core/snap_struct.h"
#include "platform/random.h"
#include "scenery/formats/planet.h"
#include "sim/init_gen.h"
#include "sim/prefs_sim.h"
#include "sim/sitmov.h"
#include "sim/snapshot.h"
#include "sim/stg_struct.h"
#include "tools/datagen/datagen.h"

namespace {

// Where the trainer stands: on the centreline of runway 06, 150 m past its threshold, heading
// along it. The runway is 10,000 ft long with its midpoint at DATAGEN_KSBD_LAT/LON.
constexpr double kBackFromMidpointM = 0.5 * 10000.0 * 0.3048 - 150.0;
constexpr double kMetresPerDegreeLat = 111120.0;  // 60 nautical miles of 1852 m
constexpr double kKsbdElevationM = 1159.0 * 0.3048;
constexpr double kDegToRad = 3.14159265358979323846 / 180.0;

double start_lat() {
  return DATAGEN_KSBD_LAT - kBackFromMidpointM * std::cos(DATAGEN_ksbd_runway_true_deg() * kDegToRad) /
                                kMetresPerDegreeLat;
}
double start_lon() {
  return DATAGEN_KSBD_LON - kBackFromMidpointM * std::sin(DATAGEN_ksbd_runway_true_deg() * kDegToRad) /
                                (kMetresPerDegreeLat * std::cos(DATAGEN_KSBD_LAT * kDegToRad));
}

// The simulator's records the writer and the reader use, put back when the kit is done, so
// the kits after it and the tests that run it see what they saw before.
class dg_sim_records_keeper_class {
 public:
  dg_sim_records_keeper_class()
      : stg_(std::make_unique<stg_struct>(stg)), msc_(std::make_unique<msc_struct>(msc)),
        atm_(std::make_unique<atm_struct>(atm)), con_(std::make_unique<con_struct>(con)),
        nav_(std::make_unique<nav_struct>(nav)), mnw_(std::make_unique<mnw_struct>(mnw)),
        env_(std::make_unique<env_struct>(env)), pat_(std::make_unique<path_struct>(pat)),
        flt0_(std::make_unique<flt_struct>(flt[0])) {
    std::memcpy(path_, veh[0].path, sizeof path_);
    std::memcpy(name_, veh[0].name, sizeof name_);
  }
  ~dg_sim_records_keeper_class() {
    stg = *stg_;
    msc = *msc_;
    atm = *atm_;
    con = *con_;
    nav = *nav_;
    mnw = *mnw_;
    env = *env_;
    pat = *pat_;
    flt[0] = *flt0_;
    std::memcpy(veh[0].path, path_, sizeof path_);
    std::memcpy(veh[0].name, name_, sizeof name_);
  }
  dg_sim_records_keeper_class(const dg_sim_records_keeper_class&) = delete;
  dg_sim_records_keeper_class& operator=(const dg_sim_records_keeper_class&) = delete;

 private:
  std::unique_ptr<stg_struct> stg_;
  std::unique_ptr<msc_struct> msc_;
  std::unique_ptr<atm_struct> atm_;
  std::unique_ptr<con_struct> con_;
  std::unique_ptr<nav_struct> nav_;
  std::unique_ptr<mnw_struct> mnw_;
  std::unique_ptr<env_struct> env_;
  std::unique_ptr<path_struct> pat_;
  std::unique_ptr<flt_struct> flt0_;
  char path_[sizeof veh[0].path];
  char name_[sizeof veh[0].name];
};

// The installation folder the writer makes the aircraft path relative to.
class dg_app_path_keeper_class {
 public:
  explicit dg_app_path_keeper_class(const std::string& tree) : saved_(app_path) {
    app_path = tree.empty() || tree.back() == '/' ? tree : tree + "/";
  }
  ~dg_app_path_keeper_class() { app_path = saved_; }
  dg_app_path_keeper_class(const dg_app_path_keeper_class&) = delete;
  dg_app_path_keeper_class& operator=(const dg_app_path_keeper_class&) = delete;

 private:
  std::string saved_;
};

}  // namespace

std::string DATAGEN_net_situation_path() {
  return DATAGEN_folder_literal(&sit_path) + "net test.sit";
}

std::string DATAGEN_make_net_situation(const std::string& tree, const datagen_file_struct& file) {
  const std::string path = DATAGEN_tree_path(tree, file.path);
  std::error_code ec;
  std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
  dg_sim_records_keeper_class keep;
  dg_app_path_keeper_class at(tree);
  // The start-up defaults draw the first wind at random: drawn from a fresh program's first
  // number, the file is the same whatever drew before it, and the draws after it are unchanged.
  const unsigned rand_before = PLAT_rand_state();
  PLAT_rand_set_state(1);

  // What a fresh simulator holds before any preferences: the trainer at KSBD on Earth.
  INITGEN_start_aircraft();
  INITGEN_world();
  INITGEN_options();
  set_planet_specs(0);
  // The ring's newest slot empty, as just cleared, so the writer saves the user's aircraft as it
  // stands: at rest, level, on the runway.
  pat.cntr_record = 0;
  pat.snap[0] = snap_struct{};
  flt_struct& f = flt[0];
  f.dob_lat = start_lat();
  f.dob_lon = start_lon();
  f.dob_ele = kKsbdElevationM;
  f.vx = f.vy = f.vz = 0.0f;
  f.P = f.Q = f.R = 0.0f;
  f.the = f.phi = 0.0f;
  f.psi = static_cast<float>(DATAGEN_ksbd_runway_true_deg());
  const bool saved = sitmov_save(PRF_SITUATION, app_path + file.path);
  PLAT_rand_set_state(rand_before);
  return saved ? "" : "the situation writer refused it";
}

void DATAGEN_verify_net_situation(const std::string& tree, const datagen_file_struct& file,
                                  std::vector<std::string>* faults) {
  auto fault = [&](const std::string& what) { faults->push_back(file.path + ": " + what); };
  const std::string path = DATAGEN_tree_path(tree, file.path);
  if (!std::filesystem::exists(path)) return fault("missing");
  dg_sim_records_keeper_class keep;
  dg_app_path_keeper_class at(tree);
  pat.snap[0] = snap_struct{};
  std::memset(veh[0].path, 0, sizeof veh[0].path);
  if (!handle_prefs(PRF_SITUATION, PREF_READ, app_path + file.path))
    return fault("the simulator's situation reader refuses it");
  if (SITMOV_start_slot(SITMOV_SITUATION) != 0) return fault("holds no usable snapshot");
  const snap_struct& s = pat.snap[0];
  if (std::fabs(s.lat_lon_ele[0] - start_lat()) > 1e-6 ||
      std::fabs(s.lat_lon_ele[1] - start_lon()) > 1e-6)
    fault("the snapshot is not on KSBD's runway 06");
  // The aircraft it names is the tree's own trainer, found where a reader looks for it.
  const std::string held(veh[0].path, strnlen(veh[0].path, sizeof veh[0].path));
  if (held.compare(0, app_path.size(), app_path) != 0 ||
      !SITMOV_stored_path_ok(held.substr(app_path.size()).c_str()))
    return fault("names an aircraft outside the aircraft folder: " + held);
  if (!std::filesystem::is_regular_file(DATAGEN_tree_path(tree, held.substr(app_path.size()))))
    fault("names an aircraft the tree lacks: " + held);
}
