// The simulator's ordered start-up.
#include "sim/sim_main.h"

#include <algorithm>
#include <cstring>

#include "aircraft/load_plane.h"
#include "core/atc_struct.h"
#include "core/inet_struct.h"
#include "core/scn_struct.h"
#include "flightmodel/world/logbook.h"
#include "io/network.h"
#include "plugins/plugin_host.h"
#include "render/clou.h"
#include "scenery/draw/world_init.h"
#include "scenery/formats/io_apt_nav.h"
#include "shell/macibm_init.h"
#include "shell/showinit.h"
#include "sim/flight_start.h"
#include "sim/init_gen.h"
#include "sim/other_aircraft.h"
#include "sim/stg_struct.h"
#include "sim/vehicle_lists.h"

namespace {

// Upper bound of the clamp in SIM_planes_to_load, which keeps the traffic loop from going past
// slot 9.
constexpr int kMaxAircraft = 10;  // slot 0 is the user's, 1..9 traffic

void cloud_update() { CLOU_cloud_update(); }

// Runs as the first row of the start table, because a later run would wipe what the other steps
// have loaded. The zeroing is bytewise, so members of these three records must be valid with all
// their bytes zero.
void clear_records() {
  std::memset(static_cast<void*>(&scn), 0, sizeof scn);
  std::memset(static_cast<void*>(&atc), 0, sizeof atc);
  std::memset(static_cast<void*>(&fpl), 0, sizeof fpl);
}

// The step wrappers look up sim_start_calls when they run, so an entry replaced before init_sim
// takes effect although the table names only the wrappers.
void step_macibm_init() { sim_start_calls.macibm_init(); }
void step_init_gen() { sim_start_calls.init_gen(); }
void step_world() { sim_start_calls.init_world_rendering(); }
void step_display_lists() { sim_start_calls.build_DLs(); }
void step_logbook() { sim_start_calls.logbook_read(); }
void step_your_plane() { sim_start_calls.load_plane(0, 0); }
void step_nav() { sim_start_calls.read_planet_nav(); }

// The count is asked again before each slot: a plug-in may take slots over while others load.
void step_other_aircraft() {
  // Slot 0 is loaded by its own step, so a count of 4 fills slots 1, 2 and 3, and a count of 1
  // loads no traffic.
  for (int i = 1; i < SIM_planes_to_load(); ++i) {
    sim_start_calls.get_random_plane(i);
    // Must follow the load, which leaves the aircraft parked far out of sight until it is placed.
    sim_start_calls.init_flt_p_other_ai(i);
  }
}

void step_socket() {
  // One destination switched on is enough, and the call is made once however many are on.
  if (std::any_of(net.use_ip, net.use_ip + NET_DEST_MAX, [](int on) { return on != 0; }))
    sim_start_calls.net_re_init();
}

void step_first_flight() {
  sim_start_calls.init_flt_0(START_AT_AIRPORT, stg.start_ramp ? START_RAMP : START_RUNWAY);
}

// The map destination follows the simulator's situation loads; its cloud field must exist from
// the start. The frame loop still begins in the 3-D world: WinMain selects it.
void step_map_clouds() {
  if (net.use_ip[NET_MAP_DEST]) sim_start_calls.cloud_update();
}

}  // namespace

sim_start_calls_struct SIM_default_start_calls() {
  sim_start_calls_struct c;
  c.macibm_init = MACIBM_init;
  c.init_gen = init_gen;
  c.init_world_rendering = init_world_rendering;
  c.build_DLs = build_DLs;
  c.logbook_read = logbook_read;
  c.load_plane = load_plane;
  c.read_planet_nav = read_planet_nav;
  c.planes_to_handle = AVPGetNumberPlanesToHandle;
  c.get_random_plane = get_random_plane;
  c.init_flt_p_other_ai = init_flt_p_other_ai;
  c.net_re_init = NET_re_init;
  c.init_flt_0 = init_flt_0;
  c.cloud_update = cloud_update;
  return c;
}

sim_start_calls_struct sim_start_calls = SIM_default_start_calls();

// While null, init_sim runs the steps itself; when set, it receives each row in place of the step
// being run.
void (*sim_start_step_seam)(const sim_start_step_struct& row) = nullptr;

const std::vector<sim_start_step_struct>& SIM_start_table() {
  static const std::vector<sim_start_step_struct> table = {
      {"clear_records", nullptr, clear_records},
      {"MACIBM_init", nullptr, step_macibm_init},
      {"init_gen", "Will init gen.", step_init_gen},
      {"init_world_rendering", "Will init graphics world.", step_world},
      {"build_DLs", "Will build display lists.", step_display_lists},
      {"logbook_read", "Will read logbook.", step_logbook},
      {"load_plane", "Will load your plane.", step_your_plane},
      {"read_planet_nav", "Will read nav data.", step_nav},
      {"other_aircraft", "Will read other aircraft.", step_other_aircraft},
      {"NET_re_init", nullptr, step_socket},
      {"init_flt_0", "Will init flight vars.", step_first_flight},
      {"cloud_update", nullptr, step_map_clouds},
  };
  return table;
}

// Holds the answer to 1..10 whatever planes_to_handle returns: 0 becomes 1, 25 becomes 10.
int SIM_planes_to_load() {
  return std::clamp(sim_start_calls.planes_to_handle(stg.num_acf, 1), 1, kMaxAircraft);
}

void init_sim() {
  for (const sim_start_step_struct& row : SIM_start_table()) {
    // Shown before the step, so the line stands while the work goes on. The first row with a line
    // comes after MACIBM_init.
    if (row.line) MACIBM_showinit(row.line);
    if (sim_start_step_seam) {
      sim_start_step_seam(row);
    } else {
      row.run();
    }
  }
}
