// Readers of the older aircraft (versions 740 and 700) and weapon (version 1) files.
//
// Nothing writes these versions: a file is read into the scratch record of its layout, put into the
// machine's byte order, and converted into the slot being loaded, which a later save stores in the
// current version. The scratch record is cleared before every read, and the slot is touched only
// when the whole image arrived: a cut-off file returns 0 and never mixes with an earlier one. Bytes
// past the image are ignored. Main thread only, through the shared input stream.
#include "aircraft/files/old_io.h"

#include <cstring>
#include <vector>

#include "aircraft/files/old_fields.h"
#include "aircraft/files/old_local.h"
#include "core/acf_struct.h"
#include "core/file_io.h"
#include "core/hl_types.h"
#include "platform/files.h"

OLD_veh_struct old_veh;
OLD_wpn_struct old_wpn;

namespace {

constexpr int V700 = 700;
constexpr int V740 = 740;
constexpr int WPN_V1 = 1;

// Texture rectangle of an older weapon's body, fractions of the weapon paint.
constexpr float WPN_TOP_T1 = 0.5f;
constexpr float WPN_S2 = 520.0f / 1024.0f;
constexpr float WPN_TOP_T2 = 1.0f;
constexpr float WPN_BOT_T2 = 0.5f;
constexpr int WPN_OLD_S_DIM = 12;

bool open_version(const std::string& path, int ftype, int version) {
  if (inf_open(path, ftype, version, 0)) return true;
  if (inf[inf_use].is_open()) inf[inf_use].close();
  return false;
}

// Reads the image after the open header into `rec`; true when all `size` bytes arrived. *swap tells
// whether the file is in the other byte order.
bool read_image(void* rec, std::streamsize size, bool* swap) {
  plat_ifstream_class& in = inf[inf_use];
  in.read(static_cast<char*>(rec), size);
  const bool whole = in.gcount() == size;
  *swap = rev_inf_bin != 0;
  in.close();
  return whole;
}

wpn_struct* weapon_slot(int p, int en) {
  if (p < 0 || p >= ACF_SLOTS || en < 0 || en >= ACF_WPNS) return nullptr;
  std::vector<wpn_struct>& slots = veh[p].wpn;
  return static_cast<size_t>(en) < slots.size() ? &slots[static_cast<size_t>(en)] : nullptr;
}

bool acf_slot_ready(int p) {
  if (p < 0 || p >= ACF_SLOTS) return false;
  const veh_struct& v = veh[p];
  return v.engn.size() >= static_cast<size_t>(ACF_ENGINES) &&
         v.wing.size() >= static_cast<size_t>(ACF_WINGS) &&
         v.part.size() >= static_cast<size_t>(ACF_PARTS) &&
         v.gear.size() >= static_cast<size_t>(ACF_GEAR) &&
         v.watt.size() >= static_cast<size_t>(ACF_WATTS) &&
         v.door.size() >= static_cast<size_t>(ACF_DOORS);
}

}  // namespace

int OLD_IO_acf(const std::string& path, int p) {
  if (!acf_slot_ready(p)) return 0;
  int version = V700;
  if (!open_version(path, FTYPE_ACF, V700)) {
    version = V740;
    if (!open_version(path, FTYPE_ACF, V740)) return 0;
  }
  std::memset(&old_veh, 0, sizeof(old_veh));
  bool swap = false;
  if (!read_image(&old_veh, sizeof(old_veh), &swap)) {
    std::memset(&old_veh, 0, sizeof(old_veh));
    return 0;
  }
  if (swap) veh_OBO_to_LBO();
  if (version == V700) veh_700_to_740();
  veh_740_to_800(p);
  return 1;
}

int OLD_IO_wpn(const std::string& path, int p, int en) {
  if (!weapon_slot(p, en)) return 0;
  if (!open_version(path, FTYPE_WPN, WPN_V1)) return 0;
  std::memset(&old_wpn, 0, sizeof(old_wpn));
  bool swap = false;
  if (!read_image(&old_wpn, sizeof(old_wpn), &swap)) {
    std::memset(&old_wpn, 0, sizeof(old_wpn));
    return 0;
  }
  if (swap) wpn_OBO_to_LBO();
  wpn_001_to_800(p, en);
  return 1;
}

void veh_OBO_to_LBO() {
  OLD_swap_record(reinterpret_cast<unsigned char*>(&old_veh), old_veh_fields);
}

void wpn_OBO_to_LBO() {
  OLD_swap_record(reinterpret_cast<unsigned char*>(&old_wpn), old_wpn_fields);
}

void wpn_001_to_800(int p, int en) {
  wpn_struct* slot = weapon_slot(p, en);
  if (!slot) return;
  const OLD_wpn_struct& o = old_wpn;
  // A fresh slot: nothing of the weapon that used it before survives in the fields the older file
  // does not carry (flight state, angles, locked points).
  wpn_struct& W = *slot;
  W = wpn_struct{};
  OLD_copy_same(reinterpret_cast<const unsigned char*>(&o), reinterpret_cast<unsigned char*>(&W),
                old_wpn_fields);

  veh_part_struct& body = W.part;
  body.part_x = o.x_wpn_att;
  body.part_y = o.y_wpn_att;
  body.part_z = o.z_wpn_att;
  body.cd = o.mis_drag_co;
  body.part_r = o.part_r;
  body.s_dim = WPN_OLD_S_DIM;
  body.r_dim = OLD_POINTS;
  for (int j = 0; j < OLD_FINS; ++j)
    OLD_copy_text(o.mis_afl[j], sizeof(o.mis_afl[j]), W.mis_afl[j], sizeof(W.mis_afl[j]));
  // All 20 stations are taken although the grid uses 12: the file stores them.
  for (int s = 0; s < OLD_STATIONS; ++s)
    for (int r = 0; r < OLD_POINTS; ++r) {
      body.geo_xyz[s][r][0] = o.body_x[s][r];
      body.geo_xyz[s][r][1] = o.body_y[s][r];
      body.geo_xyz[s][r][2] = o.body_z[s][r];
    }
  body.top_s1 = 0.0f;
  body.bot_s1 = 0.0f;
  body.top_t1 = WPN_TOP_T1;
  body.bot_t1 = 0.0f;
  body.top_s2 = WPN_S2;
  body.bot_s2 = WPN_S2;
  body.top_t2 = WPN_TOP_T2;
  body.bot_t2 = WPN_BOT_T2;
}
