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

// The recall writes the slot its first record names; the user's (slot 0) may move the region,
// which carries every slot along. So slot 0 touches every slot, slots 1 to 9 their own, and a
// record naming no slot is refused and touches none: only those are scanned and put back, which
// keeps an input's work to what it can reach.
struct sfz_slots_struct {
  int from = 0, to = 0;  // [from, to)
};

sfz_slots_struct slots_reached(int slot) {
  if (slot == 0) return {0, ACF_SLOTS};
  if (slot < ACF_SLOTS) return {slot, slot + 1};
  return {};
}

void restore(const sfz_base_struct& b, sfz_slots_struct slots) {
  for (int p = slots.from; p < slots.to; ++p) {
    flt[p] = b.flt_slots[p];
    veh[p].gear = b.veh_slots[p].gear;
    veh[p].wpn = b.veh_slots[p].wpn;
  }
  nav = b.nav_rec;
  env = b.env_rec;
  con = b.con_rec;
  mnw = b.mnw_rec;
}

// The oracle below scans every word of the slots an input reaches, twice an input: it needs no
// coverage feedback, and reads only records the sanitizers check where the recall writes them,
// so clang builds it without either, which would make it cost more than the recall.
#if defined(__clang__)
#define SFZ_ORACLE __attribute__((no_sanitize("coverage", "address", "undefined")))
#else
#define SFZ_ORACLE
#endif

// One byte per number scanned: 1 where it is finite.
struct sfz_map_struct {
  std::vector<unsigned char> bytes;
  size_t n = 0;
};

SFZ_ORACLE inline void put(sfz_map_struct* m, bool finite) {
  if (m->n == m->bytes.size()) m->bytes.resize(m->bytes.size() * 2 + 1024);
  m->bytes.data()[m->n++] = finite ? 1 : 0;
}

// Every 4-byte word of [p, p + n) that is a finite float, skipping [skip_from, skip_to).
SFZ_ORACLE void finite_words(const void* p, size_t n, sfz_map_struct* out, size_t skip_from = 1,
                             size_t skip_to = 0) {
  const unsigned char* b = static_cast<const unsigned char*>(p);
  for (size_t o = 0; o + 4 <= n; o += 4) {
    float x;
    std::memcpy(&x, b + o, sizeof x);
    put(out, (o >= skip_from && o < skip_to) ? false : std::isfinite(x));
  }
}

// Whether each number the recall may write is finite: the flight records' floats and doubles
// (not the failure bytes), their engine and gear entries, the gear ratios, the surroundings, and
// the cockpit's float fields (its int fields, such as the radios, hold any value a record gives).
SFZ_ORACLE void finite_map(sfz_slots_struct slots, sfz_map_struct* m) {
  m->n = 0;
  const size_t fail_from = offsetof(flt_plain_struct, fail_stat);
  const size_t fail_to = (fail_from + FLT_FAIL_ITEMS + 3) / 4 * 4;
  const size_t d0 = offsetof(flt_plain_struct, dob_x);
  const size_t d1 = offsetof(flt_plain_struct, dob_ele) + sizeof(double);
  for (int p = slots.from; p < slots.to; ++p) {
    const flt_plain_struct& plain = flt[p];
    const double dobs[] = {plain.dob_x,   plain.dob_y,   plain.dob_z,
                           plain.dob_lat, plain.dob_lon, plain.dob_ele};
    for (double d : dobs) put(m, std::isfinite(d));
    // The doubles are checked whole above, not as halves.
    finite_words(&plain, d0, m, fail_from, fail_to);
    finite_words(reinterpret_cast<const unsigned char*>(&plain) + d1,
                 offsetof(flt_plain_struct, end_of_data) - d1, m,
                 fail_from > d1 ? fail_from - d1 : 0, fail_to > d1 ? fail_to - d1 : 0);
    const flt_engn_struct* engn = flt[p].engn.data();
    for (size_t k = 0; k < flt[p].engn.size(); ++k) finite_words(&engn[k], sizeof engn[k], m);
    const flt_gear_struct* gear = flt[p].gear.data();
    for (size_t k = 0; k < flt[p].gear.size(); ++k) finite_words(&gear[k], sizeof gear[k], m);
    const veh_gear_struct* vgear = veh[p].gear.data();
    for (size_t k = 0; k < veh[p].gear.size(); ++k) put(m, std::isfinite(vgear[k].dep_rat));
    const wpn_struct* wpn = veh[p].wpn.data();
    for (size_t k = 0; k < veh[p].wpn.size(); ++k) {
      const wpn_struct& w = wpn[k];
      const float xs[] = {w.x, w.y, w.z, w.psi_wrl, w.the_wrl, w.phi_wrl, w.q[0], w.vx};
      for (float x : xs) put(m, std::isfinite(x));
    }
  }
  finite_words(&env, sizeof env, m);
  const float cockpit[] = {nav.asi_hold_kts_mac, nav.radalt_bug_ft,  nav.alt_hold_ft_dial,
                           nav.fd_ptch,          nav.fd_roll,        nav.OBS_mag[0][0],
                           nav.OBS_mag[1][0],    nav.dme_dist_nm[0], nav.dme_dist_nm[1],
                           nav.hdef_dots[0][0],  nav.hdef_dots[1][0], nav.vdef_dots[0][0],
                           nav.vdef_dots[1][0],  nav.hdg_hold_mag[0], nav.vvi_hold_fpm,
                           nav.baro_setting_HG[0], con.lcl_T_cel,     mnw.locl_time,
                           mnw.totl_time};
  for (float x : cockpit) put(m, std::isfinite(x));
}

// A number finite before the recall and not after it.
SFZ_ORACLE bool lost_finite(const sfz_map_struct& before, const sfz_map_struct& after) {
  if (before.n != after.n) return true;
  const unsigned char* a = before.bytes.data();
  const unsigned char* b = after.bytes.data();
  for (size_t k = 0; k < before.n; ++k)
    if (a[k] > b[k]) return true;
  return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const sfz_base_struct& b = base();
  unsigned char in[kInput] = {};
  std::memcpy(in, data, size < kInput ? size : kInput);
  snap_struct first, second;
  std::memcpy(&first, in, kRecord);
  std::memcpy(&second, in + kRecord, kRecord);
  const float fraction = (static_cast<float>(in[2 * kRecord]) - 64.0f) / 128.0f;
  const int slot = first.byt_dat[1];
  const sfz_slots_struct slots = slots_reached(slot);
  if (slot < ACF_SLOTS) flt[slot].update_type = in[2 * kRecord + 1] % 4;

  fuzz_alerts_class alerts(false);
  static sfz_map_struct before, after;
  finite_map(slots, &before);
  snap_recall(first, second, fraction);
  finite_map(slots, &after);
  if (lost_finite(before, after)) std::abort();
  if (alerts.count() != 0) std::abort();
  restore(b, slots);
  return 0;
}
