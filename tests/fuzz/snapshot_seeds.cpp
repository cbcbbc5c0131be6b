// Writes the seed inputs of the snapshot fuzz target into the folder it is given: pairs of
// records saved by snap_save from a few states (on the ground, a turn through north, a network
// aircraft half a kilometre off), each followed by the fraction byte and the update type.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "core/program.h"
#include "core/snap_struct.h"
#include "sim/snapshot.h"
#include "tests/fuzz/snapshot_setup.h"

int app_program = PROG_AVIORNA;

namespace {

void write_seed(const std::filesystem::path& dir, const char* name, const snap_struct& a,
                const snap_struct& b, unsigned char fraction, unsigned char type) {
  std::ofstream out(dir / name, std::ios::binary);
  out.write(reinterpret_cast<const char*>(&a), sizeof a);
  out.write(reinterpret_cast<const char*>(&b), sizeof b);
  out.put(static_cast<char>(fraction));
  out.put(static_cast<char>(type));
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s FOLDER\n", argv[0]);
    return 1;
  }
  const std::filesystem::path dir = argv[1];
  std::filesystem::create_directories(dir);
  FUZZ_snapshot_setup();
  constexpr unsigned char kHalf = 128;  // fraction 0.5
  constexpr unsigned char kZero = 64;

  // On the ground: the user's aircraft at rest, engine idling, parking on the runway.
  flt_struct& f = flt[0];
  f.vx = f.vy = f.vz = 0.0f;
  f.onground_any = f.onground_all = 1;
  f.gear_handle = 1;
  f.engn[0].burning_fuel = 1;
  f.engn[0].thro_ref = 0.1f;
  f.engn[0].tacrad_PROP = 80.0f;
  for (int g = 0; g < 3; ++g) veh[0].gear[g].dep_rat = 1.0f;
  nav.Nfreq[0] = 11170;
  nav.Nfreq[2] = 210;
  snap_struct ground;
  snap_save(&ground, 0);
  write_seed(dir, "ground", ground, ground, kHalf, 0);
  write_seed(dir, "ground_recorder_row", ground, ground, kZero, 0);

  // A climbing turn through north, the second sample 0.2 s later.
  f.onground_any = f.onground_all = 0;
  f.vz = -60.0f;
  f.vx = -5.0f;
  f.psi = 355.0f;
  f.phi = -30.0f;
  f.the = 5.0f;
  f.handle_rat_req = f.handle_rat_act = f.fla1_rat = 0.25f;
  mnw.totl_time = 600.0f;
  snap_struct turn_a;
  snap_save(&turn_a, 0);
  f.psi = 3.0f;
  f.dob_z -= 12.0;
  f.dob_x -= 1.0;
  xdob_latlonel_with_xyz(&f.dob_lat, &f.dob_lon, &f.dob_ele, f.dob_x, f.dob_y, f.dob_z);
  mnw.totl_time = 600.2f;
  snap_struct turn_b;
  snap_save(&turn_b, 0);
  write_seed(dir, "turn", turn_a, turn_b, 96, 0);
  write_seed(dir, "turn_extrapolated", turn_a, turn_b, 255, 0);

  // A network aircraft in slot 3, 500 m from where the local copy flies.
  flt_struct& n = flt[3];
  n.dob_x += 500.0;
  xdob_latlonel_with_xyz(&n.dob_lat, &n.dob_lon, &n.dob_ele, n.dob_x, n.dob_y, n.dob_z);
  n.psi = 90.0f;
  n.engn[2].N1 = 95.0f;
  n.fail_stat[1] = 6;
  snap_struct net;
  snap_save(&net, 3);
  write_seed(dir, "network", net, net, kHalf, 2);
  write_seed(dir, "network_as_ai", net, net, kHalf, 1);
  return 0;
}
