// Network aircraft: which local slot a sender's aircraft flies in, and the four aircraft messages.
//
// A network aircraft is not simulated here. A position message sets the slot to the network
// update type and gives it velocities and body rates that carry it towards the received state;
// the flight step (update_with_net) then moves it by them every frame, so a peer that sends a few
// times a second still flies smoothly. Only a position more than 1000 m from where the slot is
// now makes it jump.
//
// Rates are measured between two messages of the same slot: the previous message's time,
// position and angles are kept per slot for the program's life (g_nac_prev).
//
// Everything here comes from outside. A message is checked whole before anything is stored:
// slot indices against the tables, positions against the globe, angles finite and within two
// turns, the aircraft path inside the aircraft folder. A refused message writes one line to
// "Error.out" (NET_refuse, held back to one per label and second) and changes nothing; network
// input never raises an alert.
#include "io/net_aircraft.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <utility>

#include "aircraft/load_plane.h"
#include "atc/data_sets.h"
#include "core/acf_parts_struct.h"
#include "core/acf_struct.h"
#include "core/atmosphere_struct.h"
#include "core/con_struct.h"
#include "core/flt_struct.h"
#include "core/geo_convert.h"
#include "core/hl_consts.h"
#include "core/hl_types.h"
#include "core/inet_struct.h"
#include "core/mnw_struct.h"
#include "core/net_records.h"
#include "core/ren_struct.h"
#include "core/snap_struct.h"
#include "flightmodel/state/quat.h"
#include "flightmodel/world/region_shift.h"
#include "io/io_hooks.h"
#include "io/io_settings.h"
#include "io/net_local.h"
#include "io/network.h"
#include "shell/service_hooks.h"
#include "shell/startwind.h"

namespace {

// Update types of a slot.
constexpr int kNacUpdateFull = 0;
constexpr int kNacUpdateAI = 1;
constexpr int kNacUpdateNet = 2;

// Index bytes: a sender's destination slots 0..8 are its multiplayer peers, 9..13 and 18 its
// visual and snapshot receivers, 17 the instructor station.
constexpr int kNacPeerSelLast = 8;
constexpr int kNacVisualSelFirst = 9;
constexpr int kNacVisualSelLast = 13;
constexpr int kNacInstructorSel = 17;
constexpr int kNacSnapshotSel = 18;

// The slots a peer may claim.
constexpr int kNacPeerSlotFirst = 1;
constexpr int kNacPeerSlotLast = ACF_SLOTS - 1;

// Farther than this from where the slot is, a message makes the aircraft jump, metres.
constexpr float kNacJumpDistanceM = 1000.0f;
// Shortest interval rates are measured over, seconds.
constexpr float kNacMinIntervalS = 0.01f;
// How much of the position or angle error closes per second, and how much of the measured rate
// is kept (they do not add up to one).
constexpr float kNacErrorGain = 0.1f;
constexpr float kNacRateGain = 0.99f;

// Positions a message may give: degrees, degrees, metres above sea level. The heights are the
// ones a flight can reach (the deepest dry basin to the top of the atmosphere the model keeps),
// not the wider span a data set's column may display.
constexpr double kNacLatMax = data_range::LAT.hi;
constexpr double kNacLonMax = data_range::LON.hi;
constexpr double kNacEleMinM = -500.0;
constexpr double kNacEleMaxM = 100000.0;
constexpr double kNacSnapEleMinM = 0.0;
// Angles beyond two turns cannot be a sensible attitude; refusing them keeps the wraps exact.
constexpr float kNacAngleMaxDeg = 720.0f;

// Gear legs a position message sets (an aircraft has ten).
constexpr int kNacNetGearLegs = 5;

// The flight start of an aircraft replaced over the network: at the current airport, on its
// runway.
constexpr int kNacStartAtAirport = 608;
constexpr int kNacStartOnRunway = 601;

// Previous message per slot, zero at program start.
struct nac_prev_struct {
  float last_time[ACF_SLOTS];
  float last_x[ACF_SLOTS], last_y[ACF_SLOTS], last_z[ACF_SLOTS];
  float last_psi[ACF_SLOTS], last_the[ACF_SLOTS], last_phi[ACF_SLOTS];
};
nac_prev_struct g_nac_prev;

int (*g_nac_load)(int p, int is_net) = load_plane;

// A peer's slot that flies a stand-in traffic aircraft until the peer names its own: the load was
// not announced to the plug-ins, so that a peer's aircraft is announced once, when it is known.
bool g_nac_unannounced[ACF_SLOTS];
constexpr int kNacEventPlaneLoaded = 3;  // the plug-ins' aircraft-loaded event

// Loads traffic into slot q as a stand-in for a peer's aircraft, without the loaded event.
void nac_load_stand_in(int q) {
  const service_hooks_struct saved = MACIBM_service_hooks();
  service_hooks_struct quiet = saved;
  quiet.event_hook = nullptr;
  MACIBM_set_service_hooks(quiet);
  IO_hooks().get_random_plane(q);
  MACIBM_set_service_hooks(saved);
  g_nac_unannounced[q] = true;
}

// Fields of the packed wire records are read and written by offset: a pointer to one may be
// misaligned.
template <class R>
void nac_get(const R& rec, size_t offset, void* out, size_t n) {
  std::memcpy(out, reinterpret_cast<const char*>(&rec) + offset, n);
}
template <class R>
void nac_put(R& rec, size_t offset, const void* in, size_t n) {
  std::memcpy(reinterpret_cast<char*>(&rec) + offset, in, n);
}

// A refusal line for a message whose sender the handler was not told: the datagram being
// dispatched is the one refused.
void nac_refuse(const char* label, int ip_from, const char* reason) {
  net_rcv_struct r{};
  std::memcpy(r.label, label, 4);
  r.label[4] = 0;
  uint32_t from = 0;
  std::memcpy(&from, &ip_from, 4);
  r.from_ip = from != 0 ? from : NET_current_sender();
  NET_refuse(r, reason);
}

// d brought into -half..half (period 2 half); d finite.
float nac_wrap(float d, float half) {
  d = std::fmod(d, 2.0f * half);
  if (d < -half) d += 2.0f * half;
  if (d > half) d -= 2.0f * half;
  return d;
}

bool nac_angles_ok(const float a[3]) {
  for (int k = 0; k < 3; ++k)
    if (!std::isfinite(a[k]) || std::fabs(a[k]) > kNacAngleMaxDeg) return false;
  return true;
}

bool nac_position_ok(const double lle[3], double ele_min) {
  return std::isfinite(lle[0]) && std::isfinite(lle[1]) && std::isfinite(lle[2]) &&
         std::fabs(lle[0]) <= kNacLatMax && std::fabs(lle[1]) <= kNacLonMax && lle[2] >= ele_min &&
         lle[2] <= kNacEleMaxM;
}

int nac_num_acf() { return *IO_settings().num_acf; }

// Why one aircraft entry cannot be applied, or null when it can.
const char* nac_veh1_fault(const veh1_struct& v) {
  if (v.p < 0 || v.p >= ACF_SLOTS || v.p >= nac_num_acf())
    return "aircraft slot outside the aircraft flown";
  double lle[3];
  nac_get(v, offsetof(veh1_struct, lat_lon_ele), lle, sizeof(lle));
  if (!nac_position_ok(lle, kNacEleMinM)) return "position not on the globe (or not a number)";
  float a[3];
  nac_get(v, offsetof(veh1_struct, psi_the_phi), a, sizeof(a));
  if (!nac_angles_ok(a)) return "an angle is not a finite number within two turns";
  float g[3];
  nac_get(v, offsetof(veh1_struct, gear_flap_vect), g, sizeof(g));
  for (float x : g)
    if (!std::isfinite(x)) return "a gear, flap or vector ratio is not a finite number";
  return nullptr;
}

// Steers slot v.p towards the received state (checked by nac_veh1_fault).
void nac_apply_veh1(const veh1_struct& v) {
  const int p = v.p;
  flt_struct& f = flt[p];
  double lle[3];
  float ang[3], gfv[3];
  nac_get(v, offsetof(veh1_struct, lat_lon_ele), lle, sizeof(lle));
  nac_get(v, offsetof(veh1_struct, psi_the_phi), ang, sizeof(ang));
  nac_get(v, offsetof(veh1_struct, gear_flap_vect), gfv, sizeof(gfv));
  const float psi = ang[0], the = ang[1], phi = ang[2];

  nac_prev_struct& m = g_nac_prev;
  // The scenery follows the user's aircraft, as a click on the map moves it: a position far away
  // loads the region there before it is turned into the local frame.
  bool region_moved = false;
  if (p == 0) {
    const float sou = env.lat_sou, wes = env.lon_wes;
    check_for_shift(lle[0], lle[1]);
    region_moved = env.lat_sou != sou || env.lon_wes != wes;
  }

  double X = 0.0, Y = 0.0, Z = 0.0;
  xdob_xyz_with_latlonel(&X, &Y, &Z, lle[0], lle[1], lle[2]);
  // The last position heard lay in the old region's frame: no speed can be measured against it.
  if (region_moved) {
    m.last_x[p] = static_cast<float>(X);
    m.last_y[p] = static_cast<float>(Y);
    m.last_z[p] = static_cast<float>(Z);
  }

  const float dt = mnw.totl_time - m.last_time[p];
  const float dtp = dt > kNacMinIntervalS ? dt : kNacMinIntervalS;  // also for a dt that is no number
  m.last_time[p] = mnw.totl_time;

  const float vx_m = static_cast<float>((X - m.last_x[p]) / dtp);
  const float vy_m = static_cast<float>((Y - m.last_y[p]) / dtp);
  const float vz_m = static_cast<float>((Z - m.last_z[p]) / dtp);
  m.last_x[p] = static_cast<float>(X);
  m.last_y[p] = static_cast<float>(Y);
  m.last_z[p] = static_cast<float>(Z);

  const float psi_rate = nac_wrap(psi - m.last_psi[p], 180.0f) / dtp;
  const float the_rate = nac_wrap(the - m.last_the[p], 90.0f) / dtp;
  const float phi_rate = nac_wrap(phi - m.last_phi[p], 180.0f) / dtp;
  m.last_psi[p] = psi;
  m.last_the[p] = the;
  m.last_phi[p] = phi;

  const float s = f.sin_phi, c = f.cos_phi;
  const float Q_m = psi_rate * s + the_rate * c;
  const float R_m = psi_rate * c - the_rate * s;

  const float ex = static_cast<float>(X - f.dob_x);
  const float ey = static_cast<float>(Y - f.dob_y);
  const float ez = static_cast<float>(Z - f.dob_z);
  const float psi_err = std::isfinite(f.psi) ? nac_wrap(psi - f.psi, 180.0f) : 0.0f;
  const float the_err = std::isfinite(f.the) ? std::clamp(the - f.the, -90.0f, 90.0f) : 0.0f;
  const float phi_err = std::isfinite(f.phi) ? nac_wrap(phi - f.phi, 180.0f) : 0.0f;

  f.vx = kNacErrorGain * ex + kNacRateGain * vx_m;
  f.vy = kNacErrorGain * ey + kNacRateGain * vy_m;
  f.vz = kNacErrorGain * ez + kNacRateGain * vz_m;
  f.P = kNacErrorGain * phi_err + kNacRateGain * phi_rate;
  f.Q = kNacErrorGain * (psi_err * s + the_err * c) + kNacRateGain * Q_m;
  f.R = kNacErrorGain * (psi_err * c - the_err * s) + kNacRateGain * R_m;
  f.Prad = f.P * con.degtorad;
  f.Qrad = f.Q * con.degtorad;
  f.Rrad = f.R * con.degtorad;

  // A slot whose own state is no number (never placed, or parked) jumps as a far one does.
  const float dist = std::sqrt(ex * ex + ey * ey + ez * ez);
  if (!(dist <= kNacJumpDistanceM)) {
    f.dob_x = X;
    f.dob_y = Y;
    f.dob_z = Z;
    f.psi = psi;
    f.the = the;
    f.phi = phi;
    f.vx = f.vy = f.vz = 0.0f;
    f.P = f.Q = f.R = 0.0f;
    f.Prad = f.Qrad = f.Rrad = 0.0f;
    init_quaternion(psi, the, phi, f.q);
  }
  f.update_type = kNacUpdateNet;

  const float gear = std::clamp(gfv[0], 0.0f, 1.0f);
  const int legs = std::min<int>(kNacNetGearLegs, static_cast<int>(veh[p].gear.size()));
  for (int g = 0; g < legs; ++g) veh[p].gear[static_cast<size_t>(g)].dep_rat = gear;
  f.fla1_rat = f.fla2_rat = std::clamp(gfv[1], 0.0f, 1.0f);
  f.vect_rat = std::clamp(gfv[2], 0.0f, 1.0f);
}

// An aircraft path a peer may name: relative to the installation folder, inside its "Aircraft"
// folder, without "..", ending ".acf", printable.
bool nac_path_ok(const char* path) {
  const size_t n = std::strlen(path);
  static const char kFolder[] = "Aircraft";
  static const char kExt[] = ".acf";
  const size_t folder = sizeof(kFolder) - 1, ext = sizeof(kExt) - 1;
  if (n <= folder + 1 + ext) return false;
  for (size_t i = 0; i < n; ++i)
    if (static_cast<unsigned char>(path[i]) < 0x20 || path[i] == 0x7f) return false;
  if (std::strncmp(path, kFolder, folder) != 0 || !is_a_dir_char(path[folder])) return false;
  if (std::strstr(path, "..")) return false;
  std::string tail(path + n - ext);
  for (char& ch : tail) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
  return tail == kExt;
}

// Copies text into a fixed field, cut at its size and terminated.
template <size_t N>
void nac_copy(char (&to)[N], const std::string& text) {
  const size_t n = std::min(text.size(), N - 1);
  std::memcpy(to, text.data(), n);
  to[n] = 0;
}

}  // namespace

namespace {

// Destination rows 0..8 are the peers a copy sends to; the multiplayer tab shows row d beside
// aircraft d + 1. A peer that claims aircraft slot `slot` has its row moved there (swapped with
// the row that held that place), so the tab lists each address beside the aircraft it flies.
void nac_align_destination(int slot, int ip_add_from_int) {
  const int want = slot - 1;
  if (want < 0 || want > kNacPeerSelLast) return;
  int have = -1;
  for (int d = 0; d <= kNacPeerSelLast && have < 0; ++d) {
    int ip = 0;
    ip_str_to_int(&ip, net.their_ip_str[d]);
    if (net.their_ip_str[d][0] != 0 && ip == ip_add_from_int) have = d;
  }
  if (have < 0 || have == want) return;
  std::swap(net.their_ip_str[have], net.their_ip_str[want]);
  std::swap(net.their_port_str[have], net.their_port_str[want]);
  std::swap(net.use_ip[have], net.use_ip[want]);
  update_ip_with_str(have);
  update_ip_with_str(want);
}

// p_them_to_p_us. A peer's slot that has to be made gets no traffic aircraft when the caller
// (caller_loads, a VEHN) loads the peer's own into it at once, and an unannounced stand-in
// otherwise: each load announces itself to the plug-ins, and a peer's aircraft is announced once,
// when its VEHN names it.
int nac_map_slot(int seltype_from, int ip_add_from_int, int p_them, bool caller_loads) {
  int p_us = -1;
  if (seltype_from >= 0 && seltype_from <= kNacPeerSelLast) {
    for (int s = kNacPeerSlotFirst; s <= kNacPeerSlotLast && p_us < 0; ++s)
      if (flt[s].ip_from_int == ip_add_from_int) {
        flt[s].last_time_rcvd = mnw.real_time;
        p_us = s;
      }
    for (int s = kNacPeerSlotFirst; s <= kNacPeerSlotLast && p_us < 0; ++s)
      if (flt[s].ip_from_int == 0) {
        flt[s].ip_from_int = ip_add_from_int;
        flt[s].last_time_rcvd = mnw.real_time;
        p_us = s;
        nac_align_destination(s, ip_add_from_int);
      }
  } else {
    p_us = p_them;
  }
  if (p_us < 0 || p_us >= ACF_SLOTS) return -1;

  // Slots beyond the aircraft flown get traffic first. Their initialisation clears the slot's
  // claim, so a peer whose slot was made here claims one again with its next message.
  int& num_acf = *IO_settings().num_acf;
  const bool peer = seltype_from >= 0 && seltype_from <= kNacPeerSelLast;
  for (int q = std::max(num_acf, 1); q <= p_us; ++q) {
    if (q == p_us && caller_loads) {
      // the caller loads the named aircraft
    } else if (q == p_us && peer) {
      nac_load_stand_in(q);
    } else {
      IO_hooks().get_random_plane(q);
    }
    IO_hooks().init_flt_p_other_ai(q);
  }
  num_acf = std::clamp(std::max(num_acf, p_us + 1), 0, ACF_SLOTS);

  if ((seltype_from >= 0 && seltype_from <= kNacPeerSelLast) ||
      (seltype_from >= kNacVisualSelFirst && seltype_from <= kNacVisualSelLast) ||
      seltype_from == kNacSnapshotSel)
    flt[p_us].update_type = kNacUpdateNet;
  else if (seltype_from == kNacInstructorSel)
    flt[p_us].update_type = p_us == 0 ? kNacUpdateFull : kNacUpdateAI;
  return p_us;
}

}  // namespace

int p_them_to_p_us(int seltype_from, int ip_add_from_int, int p_them) {
  return nac_map_slot(seltype_from, ip_add_from_int, p_them, false);
}

void handle_VEHN(int seltype_from, int ip_from) {
  const vehN_struct n = net_vehN;
  const int p_them = n.p;
  if (p_them < 0 || p_them >= ACF_SLOTS) {
    nac_refuse("VEHN", ip_from, "aircraft index outside 0..9");
    return;
  }
  char path[NET_VEHN_PATH_CHARS + 1];
  std::memcpy(path, n.path, NET_VEHN_PATH_CHARS);
  path[NET_VEHN_PATH_CHARS] = 0;
  if (!nac_path_ok(path)) {
    nac_refuse("VEHN", ip_from,
               "the aircraft path must lie inside the \"Aircraft\" folder, relative, without "
               "\"..\", and end \".acf\"");
    return;
  }
  const int p_us = nac_map_slot(seltype_from, ip_from, p_them, true);
  if (p_us < 0) {
    nac_refuse("VEHN", ip_from, "every aircraft slot of the peers is taken");
    return;
  }

  // The name is what follows the last separator; the same name in the slot is the same aircraft,
  // whatever folder it came from.
  const size_t len = std::strlen(path);
  size_t start = 0;
  for (size_t i = len; i-- > 1;)
    if (is_a_dir_char(path[i])) {
      start = i + 1;
      break;
    }
  const std::string name(path + start);
  char have[sizeof(veh[p_us].name) + 1];
  std::memcpy(have, veh[p_us].name, sizeof(veh[p_us].name));
  have[sizeof(veh[p_us].name)] = 0;
  if (name == have) {
    // The stand-in happens to be the peer's aircraft: announced now, as a load would have.
    if (g_nac_unannounced[p_us] && MACIBM_service_hooks().event_hook)
      MACIBM_service_hooks().event_hook(kNacEventPlaneLoaded, mnw.real_time, 0.0f, p_us, 0);
    g_nac_unannounced[p_us] = false;
    return;
  }

  const std::string full = app_path + path;
  if (full.size() >= sizeof(veh[p_us].path)) {
    nac_refuse("VEHN", ip_from, "the installation folder and the path are too long together");
    return;
  }
  nac_copy(veh[p_us].name, name);
  nac_copy(veh[p_us].path, full);
  g_nac_unannounced[p_us] = false;
  if (!g_nac_load(p_us, 1)) {
    xer << "VEHN: the aircraft \"" << path << "\" a peer flies is not installed here; slot "
        << p_us << " flies the default aircraft.\n";
    xer.flush();
  }
  if (p_us == 0) {
    IO_hooks().flight_start(kNacStartAtAirport, kNacStartOnRunway);
    MACIBM_startwind(0, "from new plane found in net");
  }
}

void handle_VEH1() {
  const veh1_struct v = net_veh1;
  if (const char* fault = nac_veh1_fault(v)) {
    nac_refuse("VEH1", 0, fault);
    return;
  }
  nac_apply_veh1(v);
}

void handle_VEHA() {
  const vehA_struct a = net_vehA;
  const int n = std::clamp(std::min({a.num_p, nac_num_acf(), NET_ACF_MAX}), 0, NET_ACF_MAX);
  for (int p = 0; p < n; ++p) {
    veh1_struct v{};
    v.p = p;
    double lle[3];
    float ang[3], gfv[3];
    nac_get(a, offsetof(vehA_struct, lat_lon_ele) + sizeof(lle) * p, lle, sizeof(lle));
    nac_get(a, offsetof(vehA_struct, psi_the_phi) + sizeof(ang) * p, ang, sizeof(ang));
    nac_get(a, offsetof(vehA_struct, gear_flap_vect) + sizeof(gfv) * p, gfv, sizeof(gfv));
    nac_put(v, offsetof(veh1_struct, lat_lon_ele), lle, sizeof(lle));
    nac_put(v, offsetof(veh1_struct, psi_the_phi), ang, sizeof(ang));
    nac_put(v, offsetof(veh1_struct, gear_flap_vect), gfv, sizeof(gfv));
    net_veh1 = v;
    if (const char* fault = nac_veh1_fault(v)) {
      nac_refuse("VEHA", 0, fault);
      continue;
    }
    nac_apply_veh1(v);
  }

  const double lat = a.lat_view, lon = a.lon_view, ele = a.ele_view;
  if (lat == 0.0 || lon == 0.0) return;
  const double lle[3] = {lat, lon, ele};
  const float ang[3] = {a.psi_view, a.the_view, a.phi_view};
  if (!nac_position_ok(lle, kNacEleMinM) || !nac_angles_ok(ang)) {
    nac_refuse("VEHA", 0, "the camera is not on the globe, or an angle is not a finite number");
    return;
  }
  net.getting_camera = 1;
  double x = 0.0, y = 0.0, z = 0.0;
  xdob_xyz_with_latlonel(&x, &y, &z, lat, lon, ele);
  ren.view_xyz[0] = static_cast<float>(x);
  ren.view_xyz[1] = static_cast<float>(y);
  ren.view_xyz[2] = static_cast<float>(z);
  ren.final_psi = ang[0];
  ren.final_the = ang[1];
  ren.final_phi = ang[2];
}

void handle_SNAP(int seltype_from, int ip_from) {
  snap_struct s = net_snap;
  uint8_t byt[2];
  nac_get(s, offsetof(snap_struct, byt_dat), byt, sizeof(byt));
  const int p_them = byt[1];
  // For index bytes outside the peers' the mapping takes the aircraft index as the local slot.
  if (p_them >= ACF_SLOTS) {
    nac_refuse("SNAP", ip_from, "aircraft index above 9");
    return;
  }
  double lle[3];
  nac_get(s, offsetof(snap_struct, lat_lon_ele), lle, sizeof(lle));
  if (!nac_position_ok(lle, kNacSnapEleMinM)) {
    nac_refuse("SNAP", ip_from, "position not on the globe (or not a number)");
    return;
  }
  float floats[2 + 9 + 10 + 4];
  nac_get(s, offsetof(snap_struct, lcl_tot_time), floats, sizeof(float) * 2);
  nac_get(s, offsetof(snap_struct, pln_vel_angs), floats + 2, sizeof(float) * 9);
  nac_get(s, offsetof(snap_struct, hi_defs), floats + 11, sizeof(float) * 10);
  nac_get(s, offsetof(snap_struct, boat_loc), floats + 21, sizeof(float) * 4);
  for (float x : floats)
    if (!std::isfinite(x)) {
      nac_refuse("SNAP", ip_from, "a value is not a finite number");
      return;
    }
  const int p_us = p_them_to_p_us(seltype_from, ip_from, p_them);
  if (p_us < 0) {
    nac_refuse("SNAP", ip_from, "every aircraft slot of the peers is taken");
    return;
  }
  byt[1] = static_cast<uint8_t>(p_us);
  nac_put(s, offsetof(snap_struct, byt_dat), byt, sizeof(byt));
  IO_hooks().snap_recall(s, s, 0.5f);
}

void NET_set_aircraft_loader(int (*load)(int p, int is_net)) {
  g_nac_load = load ? load : load_plane;
}

void NET_aircraft_reset() {
  g_nac_prev = nac_prev_struct{};
  for (bool& u : g_nac_unannounced) u = false;
}
