// The aircraft file: reading and writing one slot, the cockpit objects and the post-read policy.
//
// Layout after the 5-byte header, with no gaps:
//
//   offset      bytes                 content
//   5           157,144               aircraft image (veh_image_struct)
//   157,149     8  x    160           engines
//   158,429     56 x  1,740           wings
//   255,869     95 x 12,004           parts
//   1,396,249   10 x    108           gear
//   1,397,329   24 x     72           weapon attachments
//   1,399,057   20 x    452           doors
//   1,408,097   4  x    452           speed brakes          (1,409,905 bytes in all)
//
// A read takes the body only once the file is known to hold all of it: a file that ends early
// changes nothing but the cleared slot. The slot's vectors are written element by element, never
// replaced, since plug-ins hold addresses into them.
#include "aircraft/files/acf_io.h"

#include <cstdint>
#include <cstring>
#include <memory>
#include <ostream>
#include <vector>

#include "aircraft/files/acf_fields.h"
#include "aircraft/files/acf_sanitise.h"
#include "aircraft/files/files_local.h"
#include "aircraft/files/old_io.h"
#include "core/acf_parts_struct.h"
#include "core/acf_struct.h"
#include "core/file_io.h"
#include "core/hl_consts.h"
#include "core/hl_types.h"
#include "core/program.h"
#include "core/records_reset.h"
#include "core/scan.h"
#include "platform/files.h"

namespace {

constexpr int ACF_VERSION = 8000;
constexpr int ACF_HEADER = 5;

struct acf_array_struct {
  size_t count;
  size_t size;
  fld_table fields;
};

// The stored arrays in file order.
enum { ARR_ENGN, ARR_WING, ARR_PART, ARR_GEAR, ARR_WATT, ARR_DOOR, ARR_SBRK, ARR_COUNT };

const acf_array_struct& array_info(int a) {
  static const acf_array_struct info[ARR_COUNT] = {
      {ACF_ENGINES, sizeof(veh_engn_struct), acf_engn_fields},
      {ACF_WINGS, sizeof(veh_wing_struct), acf_wing_fields},
      {ACF_PARTS, sizeof(veh_part_struct), acf_part_fields},
      {ACF_GEAR, sizeof(veh_gear_struct), acf_gear_fields},
      {ACF_WATTS, sizeof(veh_watt_struct), acf_watt_fields},
      {ACF_DOORS, sizeof(veh_door_struct), acf_door_fields},
      {ACF_SBRKS, sizeof(veh_door_struct), acf_door_fields}};
  return info[a];
}

constexpr size_t ACF_BODY_BYTES =
    sizeof(veh_image_struct) + ACF_ENGINES * sizeof(veh_engn_struct) +
    ACF_WINGS * sizeof(veh_wing_struct) + ACF_PARTS * sizeof(veh_part_struct) +
    ACF_GEAR * sizeof(veh_gear_struct) + ACF_WATTS * sizeof(veh_watt_struct) +
    (ACF_DOORS + ACF_SBRKS) * sizeof(veh_door_struct);
static_assert(ACF_HEADER + ACF_BODY_BYTES == 1409905);

// Element i of stored array a of the slot, or null when the vector is short.
unsigned char* element(veh_struct& v, int a, size_t i) {
  auto at = [i](auto& vec) -> unsigned char* {
    return i < vec.size() ? reinterpret_cast<unsigned char*>(&vec[i]) : nullptr;
  };
  switch (a) {
    case ARR_ENGN:
      return at(v.engn);
    case ARR_WING:
      return at(v.wing);
    case ARR_PART:
      return at(v.part);
    case ARR_GEAR:
      return at(v.gear);
    case ARR_WATT:
      return at(v.watt);
    case ARR_DOOR:
      return at(v.door);
    default:
      return at(v.sbrk);
  }
}

// ---- hooks and policy --------------------------------------------------------------------------

acf_step_fn autoset_hook = nullptr;
acf_check_fn check_hook = nullptr;
acf_step_fn base_panel_hook = nullptr;
obj_loader_fn build_obs_hook = nullptr;
old_acf_reader_fn old_acf_hook = nullptr;
old_wpn_reader_fn old_wpn_hook = nullptr;
body_measure_fn body_measure_hook = nullptr;
std::ostream* log_stream = nullptr;

acf_read_report_struct last_report;

bool policy_fixed = false;
acf_post_read_policy_struct policy_set = {};

template <class F>
F swap_hook(F* slot, F hook) {
  F old = *slot;
  *slot = hook;
  return old;
}

int build_obs(const std::string& path) { return build_obs_hook ? build_obs_hook(path, 1, 0) : -1; }

void run_check(int p, int is_batch) {
  if (check_hook) check_hook(p, is_batch);
}

// A 500-byte text field as a bounded copy keeps it: at most its first 499 characters.
std::string stored_text(const char* field, size_t size) { return field_text(field, size - 1); }

void put_text(const std::string& s, char* field, size_t size) {
  size_t n = s.size() < size - 1 ? s.size() : size - 1;
  std::memcpy(field, s.data(), n);
  std::memset(field + n, 0, size - n);
}

// ---- reading and writing -----------------------------------------------------------------------

// 1 when the file opened as version 8000 and all its bytes arrived; the slot then holds them in
// the machine's byte order. *opened tells whether the header was that of a version-8000 file.
int read_current(const std::string& path, veh_struct& v, bool* opened) {
  *opened = inf_open(path, FTYPE_ACF, ACF_VERSION, 0) != 0;
  plat_ifstream_class& in = inf[inf_use];
  if (!*opened) {
    if (in.is_open()) in.close();
    return 0;
  }
  // The stream holds the whole file, so what is left of it is known before a byte is taken.
  const std::streampos start = in.tellg();
  in.seekg(0, std::ios::end);
  const std::streamoff left = in.tellg() - start;
  in.seekg(start);
  if (!in || left < static_cast<std::streamoff>(ACF_BODY_BYTES)) {
    in.close();
    return 0;
  }
  last_report.extra_bytes = static_cast<long>(left - static_cast<std::streamoff>(ACF_BODY_BYTES));
  const bool swap = rev_inf_bin != 0;
  auto take = [&](unsigned char* into, size_t size, fld_table fields) {
    in.read(reinterpret_cast<char*>(into), static_cast<std::streamsize>(size));
    if (swap) FLD_swap_record(into, fields);
  };
  take(reinterpret_cast<unsigned char*>(static_cast<veh_image_struct*>(&v)),
       sizeof(veh_image_struct), acf_image_fields);
  for (int a = 0; a < ARR_COUNT; ++a) {
    const acf_array_struct& info = array_info(a);
    for (size_t i = 0; i < info.count; ++i) {
      if (unsigned char* e = element(v, a, i))
        take(e, info.size, info.fields);
      else
        in.ignore(static_cast<std::streamsize>(info.size));
    }
  }
  const bool whole = static_cast<bool>(in);
  in.close();
  return whole ? 1 : 0;
}

int write_current(int p) {
  veh_struct& v = veh[p];
  const std::string target = stored_text(v.path, sizeof(v.path));
  std::string kept_path;
  if (!stored_path(target, &kept_path)) {
    OUF_save_alert(target);
    return 0;
  }
  if (!ouf_open(target, FTYPE_ACF, ACF_VERSION)) return 0;
  // The file keeps the path relative to the installation folder, not where this machine has it,
  // and nothing of an earlier name or path past their terminators.
  auto image = std::make_unique<veh_image_struct>(static_cast<const veh_image_struct&>(v));
  put_text(kept_path, image->path, sizeof(image->path));
  put_text(stored_text(v.name, sizeof(v.name)), image->name, sizeof(image->name));
  ouf.write(reinterpret_cast<const char*>(image.get()), sizeof(veh_image_struct));
  static const std::vector<unsigned char> blank(sizeof(veh_part_struct), 0);
  for (int a = 0; a < ARR_COUNT; ++a) {
    const acf_array_struct& info = array_info(a);
    for (size_t i = 0; i < info.count; ++i) {
      const unsigned char* e = element(v, a, i);
      ouf.write(reinterpret_cast<const char*>(e ? e : blank.data()),
                static_cast<std::streamsize>(info.size));
    }
  }
  return ouf_close();
}

// Why a file that neither the current nor an old reader took failed: a header letter and a
// version number say an aircraft file of another version; anything else is no whole aircraft file.
int failed_read_fault(const std::string& path, bool opened_current) {
  if (opened_current) return ACF_READ_DAMAGED;
  std::string file = path;
  if (file.size() < static_cast<size_t>(TEXT_MAX)) set_dir_chars(&file);
  plat_ifstream_class in;
  in.open(file, std::ios::binary);
  if (!in.is_open()) return ACF_READ_UNREADABLE;
  unsigned char head[ACF_HEADER] = {};
  in.read(reinterpret_cast<char*>(head), ACF_HEADER);
  if (in.gcount() != ACF_HEADER || (head[0] != 'i' && head[0] != 'a')) return ACF_READ_DAMAGED;
  const int32_t version =
      head[0] == 'i'
          ? static_cast<int32_t>(head[1] | head[2] << 8 | head[3] << 16 | uint32_t(head[4]) << 24)
          : static_cast<int32_t>(head[4] | head[3] << 8 | head[2] << 16 | uint32_t(head[1]) << 24);
  return version == ACF_VERSION ? ACF_READ_DAMAGED : ACF_READ_OTHER_VERSION;
}

int read_acf(int p, int is_batch) {
  veh_struct& v = veh[p];
  const std::string name = stored_text(v.name, sizeof(v.name));
  const std::string path = stored_text(v.path, sizeof(v.path));
  clear_acf(p);
  last_report = acf_read_report_struct();

  bool opened = false;
  int result = read_current(path, v, &opened);
  if (!opened) {
    result = old_acf_hook ? old_acf_hook(path, p) : OLD_IO_acf(path, p);
    result = result ? 1 : 0;
  }
  if (!result) {
    clear_acf(p);  // whatever a failed reader left, the slot is cleared
    last_report.fault = failed_read_fault(path, opened);
    last_report.extra_bytes = 0;
  }
  put_text(name, v.name, sizeof(v.name));
  put_text(path, v.path, sizeof(v.path));

  const acf_post_read_policy_struct policy = ACF_post_read_policy();
  if (result) {
    fix_list_class fixes;
    if (ACF_sanitise_read(v, &fixes)) {
      last_report.repaired = fixes.text();
      ACF_log_fixes("Repaired on reading", path, last_report.repaired);
    }
  }
  if (policy.base_panel && base_panel_hook) base_panel_hook(p);
  if (!result) return 0;

  if (policy.sim_repairs) {
    fix_list_class fixes;
    if (ACF_sanitise_sim(v, &fixes)) ACF_log_fixes("Zero divisors set", path, fixes.text());
  }
  if (policy.cockpit_objects) io_coc(p);
  if (policy.autoset && autoset_hook) autoset_hook(p);
  run_check(p, is_batch);
  return 1;
}

}  // namespace

// ---- interface ---------------------------------------------------------------------------------

int IO_acf(int IO_type, int p, int is_batch) {
  if (p < 0 || p >= ACF_SLOTS) return 0;
  if (IO_type == 0) return read_acf(p, is_batch);
  if (IO_type != 1) return 0;
  if (!write_current(p)) return 0;
  run_check(p, is_batch);
  return 1;
}

void io_coc(int p) {
  if (p < 0 || p >= ACF_SLOTS) return;
  veh_struct& v = veh[p];
  v.cockpit_M_inn = -1;
  v.cockpit_M_out = -1;
  // Only a path inside the program folder names objects the object loader can find; cutting
  // app_path's length off any other path would cut into a name.
  std::string base = stored_text(v.path, sizeof(v.path));
  if (base.compare(0, app_path.size(), app_path) != 0) return;
  base.erase(0, app_path.size());
  if (base.size() > 4) base.erase(base.size() - 4);

  const int both = build_obs(base + "_cockpit.obj");
  v.cockpit_M_out = both;
  v.cockpit_M_inn = both;
  if (both == -1) {
    v.cockpit_M_inn = build_obs(base + "_cockpit_inn.obj");
    v.cockpit_M_out = build_obs(base + "_cockpit_out.obj");
  }
}

const acf_read_report_struct& ACF_last_read_report() { return last_report; }

acf_post_read_policy_struct ACF_policy_of_program(int program) {
  switch (program) {
    case PROG_AVIORNA:
      return {1, 1, 1, 0};
    case PROG_HULLCRAFT:
      return {0, 1, 1, 1};
    default:
      return {0, 0, 0, 0};
  }
}

void ACF_set_post_read_policy(const acf_post_read_policy_struct& policy) {
  policy_set = policy;
  policy_fixed = true;
}

void ACF_reset_post_read_policy() { policy_fixed = false; }

acf_post_read_policy_struct ACF_post_read_policy() {
  return policy_fixed ? policy_set : ACF_policy_of_program(app_program);
}

acf_step_fn ACF_set_autoset_hook(acf_step_fn f) { return swap_hook(&autoset_hook, f); }
acf_check_fn ACF_set_check_hook(acf_check_fn f) { return swap_hook(&check_hook, f); }
acf_step_fn ACF_set_base_panel_hook(acf_step_fn f) { return swap_hook(&base_panel_hook, f); }
obj_loader_fn ACF_set_build_obs_hook(obj_loader_fn f) { return swap_hook(&build_obs_hook, f); }
old_acf_reader_fn ACF_set_old_acf_reader(old_acf_reader_fn f) {
  return swap_hook(&old_acf_hook, f);
}
old_wpn_reader_fn ACF_set_old_wpn_reader(old_wpn_reader_fn f) {
  return swap_hook(&old_wpn_hook, f);
}
body_measure_fn ACF_set_body_measure_hook(body_measure_fn f) {
  return swap_hook(&body_measure_hook, f);
}
std::ostream* ACF_set_log(std::ostream* log) { return swap_hook(&log_stream, log); }

// ---- shared with the weapon module -------------------------------------------------------------

std::ostream& ACF_log() { return log_stream ? *log_stream : static_cast<std::ostream&>(xer); }

void ACF_log_fixes(const char* what, const std::string& file, const std::string& fixes) {
  if (fixes.empty()) return;
  ACF_log() << what << " " << file << ": " << fixes << "\n";
}

int ACF_call_old_wpn_reader(const std::string& path, int p, int en) {
  return (old_wpn_hook ? old_wpn_hook(path, p, en) : OLD_IO_wpn(path, p, en)) ? 1 : 0;
}

void ACF_call_body_measure(int p, int slot, float* s_frn, float* s_sid, float* s_top, float* x_aero,
                           float* y_aero, float* z_aero, float* swet_tot, float* Jxx_unitmass,
                           float* Jyy_unitmass, float* Jzz_unitmass) {
  *s_frn = *s_sid = *s_top = *x_aero = *y_aero = *z_aero = *swet_tot = 0.0f;
  *Jxx_unitmass = *Jyy_unitmass = *Jzz_unitmass = 0.0f;
  if (body_measure_hook)
    body_measure_hook(p, slot, 1, 0.0f, 0.0f, 0.0f, s_frn, s_sid, s_top, x_aero, y_aero, z_aero,
                      swet_tot, Jxx_unitmass, Jyy_unitmass, Jzz_unitmass);
}
