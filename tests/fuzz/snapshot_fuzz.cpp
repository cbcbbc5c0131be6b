// Snapshot recall on records from outside (situation and movie files, "SNAP" datagrams): two
// 260-byte records, a fraction byte (0 to 255 for -0.5 to about 1.5) and the update type of the
// slot the first record names; a short input is completed with zero bytes. The recall either
// refuses the pair or applies it, and no number of the aircraft, the cockpit or the surroundings
// that was finite may be left infinite or NaN.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#include "core/hl_thread.h"
#include "core/program.h"
#include "core/snap_struct.h"
#include "sim/snapshot.h"
#include "tests/fuzz/fuzz_support.h"
#include "tests/fuzz/snapshot_setup.h"

int app_program = PROG_AVIORNA;

namespace {

constexpr size_t kRecord = sizeof(snap_struct);
constexpr size_t kInput = 2 * kRecord + 2;

struct sfz_base_struct {
  std::vector<flt_struct> flt_slots;
  std::vector<veh_struct> veh_slots;
  nav_struct nav_rec;
  env_struct env_rec;
  con_struct con_rec;
  mnw_struct mnw_rec;
};

const sfz_base_struct& base() {
  static const std::unique_ptr<sfz_base_struct> b = [] {
    THREAD_Init();
    FUZZ_snapshot_setup();
    auto s = std::make_unique<sfz_base_struct>();
    s->flt_slots.assign(flt, flt + ACF_SLOTS);
    s->veh_slots.assign(veh, veh + ACF_SLOTS);
    s->nav_rec = nav;
    s->env_rec = env;
    s->con_rec = con;
    s->mnw_rec = mnw;
    return s;
  }();
  return *b;
}

void restore(const sfz_base_struct& b) {
  for (int p = 0; p < ACF_SLOTS; ++p) {
    flt[p] = b.flt_slots[p];
    veh[p].gear = b.veh_slots[p].gear;
    veh[p].wpn = b.veh_slots[p].wpn;
  }
  nav = b.nav_rec;
  env = b.env_rec;
  con = b.con_rec;
  mnw = b.mnw_rec;
}

// Every 4-byte word of [p, p + n) that is a finite float, skipping [skip_from, skip_to).
void finite_words(const void* p, size_t n, std::vector<bool>* out, size_t skip_from = 1,
                  size_t skip_to = 0) {
  const unsigned char* b = static_cast<const unsigned char*>(p);
  for (size_t o = 0; o + 4 <= n; o += 4) {
    float x;
    std::memcpy(&x, b + o, sizeof x);
    out->push_back((o >= skip_from && o < skip_to) ? false : std::isfinite(x));
  }
}

// Whether each number the recall may write is finite: the flight records' floats and doubles
// (not the failure bytes), their engine and gear entries, the gear ratios, the surroundings, and
// the cockpit's float fields (its int fields, such as the radios, hold any value a record gives).
std::vector<bool> finite_map() {
  std::vector<bool> m;
  const size_t fail_from = offsetof(flt_plain_struct, fail_stat);
  const size_t fail_to = (fail_from + FLT_FAIL_ITEMS + 3) / 4 * 4;
  for (int p = 0; p < ACF_SLOTS; ++p) {
    const flt_plain_struct& plain = flt[p];
    for (double d : {plain.dob_x, plain.dob_y, plain.dob_z, plain.dob_lat, plain.dob_lon,
                     plain.dob_ele})
      m.push_back(std::isfinite(d));
    const size_t d0 = offsetof(flt_plain_struct, dob_x);
    const size_t d1 = offsetof(flt_plain_struct, dob_ele) + sizeof(double);
    std::vector<bool> words;
    finite_words(&plain, offsetof(flt_plain_struct, end_of_data), &words, fail_from, fail_to);
    for (size_t k = 0; k < words.size(); ++k)
      if (k * 4 < d0 || k * 4 >= d1) m.push_back(words[k]);
    for (const flt_engn_struct& e : flt[p].engn) finite_words(&e, sizeof e, &m);
    for (const flt_gear_struct& g : flt[p].gear) finite_words(&g, sizeof g, &m);
    for (const veh_gear_struct& g : veh[p].gear) m.push_back(std::isfinite(g.dep_rat));
    for (const wpn_struct& w : veh[p].wpn)
      for (float x : {w.x, w.y, w.z, w.psi_wrl, w.the_wrl, w.phi_wrl, w.q[0], w.vx})
        m.push_back(std::isfinite(x));
  }
  finite_words(&env, sizeof env, &m);
  const float cockpit[] = {nav.asi_hold_kts_mac, nav.radalt_bug_ft,  nav.alt_hold_ft_dial,
                           nav.fd_ptch,          nav.fd_roll,        nav.OBS_mag[0][0],
                           nav.OBS_mag[1][0],    nav.dme_dist_nm[0], nav.dme_dist_nm[1],
                           nav.hdef_dots[0][0],  nav.hdef_dots[1][0], nav.vdef_dots[0][0],
                           nav.vdef_dots[1][0],  nav.hdg_hold_mag[0], nav.vvi_hold_fpm,
                           nav.baro_setting_HG[0], con.lcl_T_cel,     mnw.locl_time,
                           mnw.totl_time};
  for (float x : cockpit) m.push_back(std::isfinite(x));
  return m;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const sfz_base_struct& b = base();
  restore(b);
  unsigned char in[kInput] = {};
  std::memcpy(in, data, size < kInput ? size : kInput);
  snap_struct first, second;
  std::memcpy(&first, in, kRecord);
  std::memcpy(&second, in + kRecord, kRecord);
  const float fraction = (static_cast<float>(in[2 * kRecord]) - 64.0f) / 128.0f;
  const int slot = first.byt_dat[1];
  if (slot < ACF_SLOTS) flt[slot].update_type = in[2 * kRecord + 1] % 4;

  fuzz_alerts_class alerts(false);
  const std::vector<bool> before = finite_map();
  snap_recall(first, second, fraction);
  const std::vector<bool> after = finite_map();
  if (after.size() != before.size()) std::abort();
  for (size_t k = 0; k < before.size(); ++k)
    if (before[k] && !after[k]) std::abort();
  if (alerts.count() != 0) std::abort();
  return 0;
}
