// The plug-in kit's dataref list: every dataref the simulator registers, written from the
// program's own dataref tables beside the plug-in headers, so a plug-in author finds names,
// types, lengths and writability without reading the source, and they cannot drift from what
// the simulator serves.
//
// File layout: '#' lines are comments; every other line is one dataref, six fields split by tabs:
//   name  type  length  writable  unit  meaning
// type is int, float, double, float_array, int_array or bytes (a double also reads and writes as
// a float); length is 1 for a scalar, the element count of an array (bytes for bytes); writable
// is yes or no; unit is "-" where the value has none we can name (flags, counts, codes, or a
// unit fixed neither by the name nor by a data-output column that shows the same variable
// unconverted).
#include <algorithm>
#include <cstddef>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>

#include "core/acf_struct.h"
#include "core/flt_struct.h"
#include "core/hl_types.h"
#include "atc/data_router.h"
#include "atc/data_sets.h"
#include "core/records_reset.h"
#include "plugins/datarefs.h"
#include "plugins/include/avpi_abi.h"
#include "sim/aviorna_app.h"
#include "tools/datagen/datagen.h"

namespace {

const char* dref_type_name(int type) {
  switch (type) {
    case AVPI_TYPE_INT: return "int";
    case AVPI_TYPE_FLOAT: return "float";
    case AVPI_TYPE_FLOAT_DOUBLE: return "double";
    case AVPI_TYPE_FLOAT_ARRAY: return "float_array";
    case AVPI_TYPE_INT_ARRAY: return "int_array";
    case AVPI_TYPE_BYTES: return "bytes";
    default: return "";
  }
}

// The datarefs a plug-in most often needs, described one by one; the override flags say what
// the simulator stops doing while they are nonzero (each is read where the simulator would
// otherwise write the value, so a plug-in that sets one writes the values itself).
struct dref_note_struct {
  const char* name;
  const char* unit;
  const char* meaning;
};
const dref_note_struct kDrefNotes[] = {
    {"sim/flightmodel/position/latitude", "degrees", "latitude of the user's aircraft, north positive"},
    {"sim/flightmodel/position/longitude", "degrees", "longitude of the user's aircraft, east positive"},
    {"sim/flightmodel/position/elevation", "m", "elevation of the user's aircraft above mean sea level"},
    {"sim/flightmodel/position/groundspeed", "m/s", "speed of the user's aircraft over the ground"},
    {"sim/flightmodel/position/true_airspeed", "m/s", "true airspeed of the user's aircraft"},
    {"sim/flightmodel/position/indicated_airspeed", "kt", "indicated airspeed of the user's aircraft"},
    {"sim/flightmodel/engine/ENGN_thro", "ratio 0..1", "throttle of each engine as the pilot set it"},
    {"sim/flightmodel/engine/ENGN_thro_use", "ratio 0..1", "throttle each engine runs at; the simulator derives it from ENGN_thro unless override_throttles is nonzero"},
    {"sim/time/zulu_time_sec", "s", "time of day in Greenwich, seconds since midnight"},
    {"sim/operation/override/override_joystick", "flag", "nonzero: the joystick, pedals and mouse yoke no longer move the controls; a plug-in writes them"},
    {"sim/operation/override/override_artstab", "flag", "nonzero: the autopilot and artificial stability leave the control deflections as a plug-in writes them"},
    {"sim/operation/override/override_flightcontrol", "flag", "nonzero: the simulator no longer writes the flight-control deflections; a plug-in writes them"},
    {"sim/operation/override/override_gearbrake", "flag", "nonzero: the gear and brake commands are left as a plug-in writes them"},
    {"sim/operation/override/override_navneedles", "flag", "nonzero: NAV receivers' needles and flags are left as a plug-in writes them"},
    {"sim/operation/override/override_adf", "flag", "nonzero: ADF bearings are left as a plug-in writes them"},
    {"sim/operation/override/override_dme", "flag", "nonzero: DME readings are left as a plug-in writes them"},
    {"sim/operation/override/override_gps", "flag", "nonzero: the GPS receiver's bearing and course are left as a plug-in writes them"},
    {"sim/operation/override/override_flightdir", "flag", "nonzero: the flight director's command bars are left as a plug-in writes them"},
    {"sim/operation/override/override_camera", "flag", "nonzero: the outside camera is placed by a plug-in"},
    {"sim/operation/override/override_annunciators", "flag", "nonzero: the warning annunciators are left as a plug-in writes them"},
    {"sim/operation/override/override_autopilot", "flag", "nonzero: the autopilot modes are left as a plug-in writes them"},
    {"sim/operation/override/override_joystick_heading", "flag", "nonzero: the joystick's yaw axis no longer moves the rudder command"},
    {"sim/operation/override/override_joystick_pitch", "flag", "nonzero: the joystick's pitch axis no longer moves the elevator command"},
    {"sim/operation/override/override_joystick_roll", "flag", "nonzero: the joystick's roll axis no longer moves the aileron command"},
    {"sim/operation/override/override_throttles", "flag", "nonzero: the simulator stops deriving ENGN_thro_use from the throttle; a plug-in writes ENGN_thro_use"},
    {"sim/operation/override/override_groundplane", "flag", "nonzero: the simulator's ground effects are not drawn"},
    {"sim/operation/override/override_planepath", "flag", "per aircraft slot, nonzero: a plug-in drives that aircraft's flight path"},
};

// Units fixed by a name's last letters, checked in this order.
const std::pair<const char*, const char*> kDrefUnitSuffixes[] = {
    {"_degt", "degrees true"}, {"_degm", "degrees magnetic"}, {"_deg", "degrees"},
    {"_kts", "kt"},           {"_kt", "kt"},                 {"_knots", "kt"},
    {"_msc", "m/s"},          {"_mps", "m/s"},               {"_fpm", "ft/min"},
    {"_ft", "ft"},            {"_mtr", "m"},                 {"_meters", "m"},
    {"_inhg", "inHg"},        {"_rpm", "rpm"},               {"_sec", "s"},
    {"_hrs", "h"},            {"_kg", "kg"},                 {"_lbs", "lb"},
    {"_rat", "ratio"},        {"_ratio", "ratio"},           {"_degC", "degrees C"},
};

// Settings-field rows (no record address of their own) whose field the settings keep as a ratio.
const std::pair<const char*, const char*> kDrefSettingUnits[] = {
    {"sim/flightmodel/controls/parkbrake", "ratio"},
    {"sim/flightmodel/controls/l_brake_add", "ratio"},
    {"sim/flightmodel/controls/r_brake_add", "ratio"},
};

std::string dref_unit_of(const std::string& name) {
  for (const dref_note_struct& n : kDrefNotes)
    if (name == n.name) return n.unit;
  for (const auto& [row, unit] : kDrefSettingUnits)
    if (name == row) return unit;
  std::string leaf = name.substr(name.rfind('/') + 1);
  const size_t bracket = leaf.find('[');
  if (bracket != std::string::npos) leaf.resize(bracket);
  for (const auto& [suffix, unit] : kDrefUnitSuffixes) {
    const size_t n = std::strlen(suffix);
    if (leaf.size() > n && leaf.compare(leaf.size() - n, n, suffix) == 0) return unit;
  }
  return "-";
}

// The family a name's folder belongs to, what the value describes.
const std::pair<const char*, const char*> kDrefFamilies[] = {
    {"sim/aircraft/", "design value of the user's aircraft (its aircraft file)"},
    {"sim/airfoils/", "airfoil of the user's aircraft"},
    {"sim/flightmodel/", "flight state of the user's aircraft"},
    {"sim/multiplayer/", "another aircraft slot (1 to 9)"},
    {"sim/cockpit/", "cockpit switch, radio or instrument of the user's aircraft"},
    {"sim/operation/failures/", "failure setting or state"},
    {"sim/operation/override/", "override flag: nonzero while a plug-in drives the value"},
    {"sim/operation/", "simulator operation"},
    {"sim/graphics/", "view and drawing"},
    {"sim/weather/", "weather"},
    {"sim/time/", "date and time"},
    {"sim/weapons/", "weapon of the user's aircraft"},
    {"sim/network/", "network and data output"},
    {"sim/joystick/", "joystick and cockpit hardware"},
    {"sim/private/", "internal simulator state"},
};

std::string dref_meaning_of(const std::string& name) {
  for (const dref_note_struct& n : kDrefNotes)
    if (name == n.name) return n.meaning;
  std::string leaf = name.substr(name.rfind('/') + 1);
  std::replace(leaf.begin(), leaf.end(), '_', ' ');
  for (const auto& [prefix, family] : kDrefFamilies)
    if (name.rfind(prefix, 0) == 0) return std::string(family) + ": " + leaf;
  return leaf;
}

// The variable each plain, array and strided row reads (its first element), by name.
std::map<std::string, const void*> g_dref_address;

void dref_add_plain(std::vector<datagen_dref_struct>* out, const AVDataItem* rows, int type) {
  for (const AVDataItem* r = rows; r->name; ++r) {
    out->push_back({r->name, type, 1, r->write != 0, "", ""});
    g_dref_address[r->name] = r->data;
  }
}
void dref_add_array(std::vector<datagen_dref_struct>* out, const AVArrayDataItem* rows, int type) {
  for (const AVArrayDataItem* r = rows; r->name; ++r) {
    out->push_back({r->name, type, r->count, r->write != 0, "", ""});
    g_dref_address[r->name] = r->data;
  }
}
void dref_add_offset(std::vector<datagen_dref_struct>* out, const AVOffsetArrayDataItem* rows,
                int type) {
  for (const AVOffsetArrayDataItem* r = rows; r->name; ++r) {
    out->push_back({r->name, type, r->count, r->write != 0, "", ""});
    g_dref_address[r->name] = r->data;
  }
}

// A data-output column's second heading line, where it names a unit, as the list writes it.
const std::pair<const char*, const char*> kDrefColumnUnits[] = {
    {"ratio", "ratio"},     {"part", "ratio"},        {"deg", "degrees"},   {"kts", "kt"},
    {"ktas", "kt"},         {"kias", "kt"},           {"mph", "mph"},       {"fpm", "ft/min"},
    {"ft", "ft"},           {"ftmsl", "ft"},          {"ftagl", "ft"},      {"m", "m"},
    {"nm", "nm"},           {"inHg", "inHg"},         {"degC", "degrees C"}, {"degF", "degrees F"},
    {"psf", "lb/ft2"},      {"lb", "lb"},             {"ftlb", "ft lb"},    {"hp", "hp"},
    {"rpm", "rpm"},         {"lb/h", "lb/h"},         {"psi", "psi"},       {"amp", "A"},
    {"volt", "V"},          {"secs", "s"},            {"hours", "h"},       {"d/s", "degrees/s"},
    {"d/s2", "degrees/s2"}, {"ft/s2", "ft/s2"},       {"pcnt", "percent"},
    {"true", "degrees true"}, {"mag", "degrees magnetic"},
};

// The unit of the variable at each address that a data-output column shows unconverted (factor
// 1): the column's heading names it. The user's aircraft as the tables see it.
std::map<const void*, std::string> dref_units_from_data_sets() {
  std::map<const void*, std::string> units;
  for (int set = 0; set < DATA_SET_COUNT; ++set) {
    data_set_struct d;
    if (!DATA_describe(set, &d)) continue;
    std::stringstream columns(DATA_SET_TABLE[set].columns);
    std::string entry;
    for (int k = 0; k < DATA_POSITIONS && std::getline(columns, entry, ';'); ++k) {
      const data_pos_struct& p = d.pos[k];
      const void* at = p.i ? static_cast<const void*>(p.i) : static_cast<const void*>(p.f);
      if (!at || p.f == &empty_slot || (p.f && p.factor != 1.0f)) continue;
      const size_t comma = entry.find(',');
      if (comma == std::string::npos) continue;
      const std::string heading = entry.substr(comma + 1);
      for (const auto& [word, unit] : kDrefColumnUnits)
        if (heading == word) units.emplace(at, unit);
    }
  }
  return units;
}

// The unit of each flight-record field, as the record keeps it; a row over that field of any
// aircraft slot (the user's or another aircraft's) shows it in that unit.
#define DREF_FLT(field, unit) {offsetof(flt_struct, field), unit}
const std::pair<size_t, const char*> kDrefFlightFields[] = {
    DREF_FLT(dob_x, "m"),          DREF_FLT(dob_y, "m"),          DREF_FLT(dob_z, "m"),
    DREF_FLT(dob_lat, "degrees"),  DREF_FLT(dob_lon, "degrees"),  DREF_FLT(dob_ele, "m"),
    DREF_FLT(vx, "m/s"),           DREF_FLT(vy, "m/s"),           DREF_FLT(vz, "m/s"),
    DREF_FLT(ax, "m/s2"),          DREF_FLT(ay, "m/s2"),          DREF_FLT(az, "m/s2"),
    DREF_FLT(psi, "degrees"),      DREF_FLT(the, "degrees"),      DREF_FLT(phi, "degrees"),
    DREF_FLT(psi_mag_act, "degrees magnetic"),
    DREF_FLT(alpha, "degrees"),    DREF_FLT(beta, "degrees"),     DREF_FLT(h_path, "degrees"),
    DREF_FLT(v_path, "degrees"),   DREF_FLT(P, "degrees/s"),      DREF_FLT(Q, "degrees/s"),
    DREF_FLT(R, "degrees/s"),      DREF_FLT(Prad, "rad/s"),       DREF_FLT(Qrad, "rad/s"),
    DREF_FLT(Rrad, "rad/s"),       DREF_FLT(Pdot, "degrees/s2"),  DREF_FLT(Qdot, "degrees/s2"),
    DREF_FLT(Rdot, "degrees/s2"),  DREF_FLT(L, "N m"),            DREF_FLT(M, "N m"),
    DREF_FLT(N, "N m"),            DREF_FLT(y_agl_mtr, "m"),      DREF_FLT(m_fixed, "kg"),
    DREF_FLT(m_total, "kg"),       DREF_FLT(m_fuel, "kg"),        DREF_FLT(m_jettison, "kg"),
    DREF_FLT(m_fuel_total, "kg"),  DREF_FLT(g_nrml, "g"),         DREF_FLT(g_axil, "g"),
    DREF_FLT(g_side, "g"),         DREF_FLT(fnrml_aero_acf, "N"), DREF_FLT(faxil_aero_acf, "N"),
    DREF_FLT(fside_aero_acf, "N"), DREF_FLT(fnrml_prop_acf, "N"), DREF_FLT(faxil_prop_acf, "N"),
    DREF_FLT(fside_prop_acf, "N"), DREF_FLT(fnrml_gear_acf, "N"), DREF_FLT(faxil_gear_acf, "N"),
    DREF_FLT(fside_gear_acf, "N"), DREF_FLT(vx_air_on_acf, "m/s"), DREF_FLT(vy_air_on_acf, "m/s"),
    DREF_FLT(vz_air_on_acf, "m/s"), DREF_FLT(vx_acf_axis, "m/s"), DREF_FLT(vy_acf_axis, "m/s"),
    DREF_FLT(vz_acf_axis, "m/s"),  DREF_FLT(sbrk_rat, "ratio"),   DREF_FLT(fla1_rat, "ratio"),
    DREF_FLT(fla2_rat, "ratio"),   DREF_FLT(handle_rat_req, "ratio"),
};
#undef DREF_FLT

// The unit of a row over a flight-record field of any slot, or "-".
std::string dref_unit_of_flight_field(const void* at) {
  const char* a = static_cast<const char*>(at);
  for (int p = 0; p < ACF_SLOTS; ++p) {
    const char* base = reinterpret_cast<const char*>(&flt[p]);
    if (a < base || a >= base + sizeof(flt_struct)) continue;
    const size_t off = size_t(a - base);
    for (const auto& [field, unit] : kDrefFlightFields)
      if (off == field) return unit;
    return "-";
  }
  return "-";
}

void dref_add_custom(std::vector<datagen_dref_struct>* out, const AVCustomDataItem* rows, int type) {
  for (const AVCustomDataItem* r = rows; r->name; ++r)
    out->push_back({r->name, type, 1, r->write != 0, "", ""});
}
void dref_add_custom_array(std::vector<datagen_dref_struct>* out, const AVCustomArrayDataItem* rows,
                      int type) {
  for (const AVCustomArrayDataItem* r = rows; r->name; ++r)
    out->push_back({r->name, type, r->count, r->write != 0, "", ""});
}

std::string dref_field_text(const std::string& s) {
  std::string t = s;
  for (char& c : t)
    if (c == '\t' || c == '\n' || c == '\r') c = ' ';
  return t;
}

}  // namespace

std::string DATAGEN_dataref_list_path() { return "Resources:plugins:include:datarefs.txt"; }

std::vector<datagen_dref_struct> DATAGEN_datarefs() {
  // The tables serve the user's aircraft records and the settings through the simulator's hook;
  // rows over an element of a record vector take their length (and their setters) from the
  // sized vector, so both are made as the simulator makes them before the tables are first read.
  // Every slot, not only the user's: the other aircraft's rows take their lengths from their own
  // slots, which the simulator has all sized by then.
  for (int p = 0; p < ACF_SLOTS; ++p) {
    if (veh[p].engn.empty() || veh[p].gear.empty()) clear_acf(p);
    if (flt[p].engn.empty() || flt[p].gear.empty()) clear_flt(p);
  }
  AVIORNA_bind_plugin_hooks();
  std::vector<datagen_dref_struct> out;
  dref_add_plain(&out, GetIntItems(), AVPI_TYPE_INT);
  dref_add_plain(&out, GetFloatItems(), AVPI_TYPE_FLOAT);
  dref_add_plain(&out, GetDoubleItems(), AVPI_TYPE_FLOAT_DOUBLE);
  dref_add_array(&out, GetFloatArrayItems(), AVPI_TYPE_FLOAT_ARRAY);
  dref_add_array(&out, GetIntArrayItems(), AVPI_TYPE_INT_ARRAY);
  dref_add_array(&out, GetByteArrayItems(), AVPI_TYPE_BYTES);
  dref_add_offset(&out, GetOffsetFloatItems(), AVPI_TYPE_FLOAT_ARRAY);
  dref_add_offset(&out, GetOffsetIntItems(), AVPI_TYPE_INT_ARRAY);
  dref_add_offset(&out, GetOffsetByteItems(), AVPI_TYPE_BYTES);
  dref_add_custom(&out, gCustomIntItems, AVPI_TYPE_INT);
  dref_add_custom(&out, gCustomFloatItems, AVPI_TYPE_FLOAT);
  dref_add_custom(&out, gCustomDoubleItems, AVPI_TYPE_FLOAT_DOUBLE);
  dref_add_custom_array(&out, gCustomFloatArrayItems, AVPI_TYPE_FLOAT_ARRAY);
  dref_add_custom_array(&out, gCustomIntArrayItems, AVPI_TYPE_INT_ARRAY);
  dref_add_custom_array(&out, gCustomByteArrayItems, AVPI_TYPE_BYTES);
  const std::map<const void*, std::string> set_units = dref_units_from_data_sets();
  for (datagen_dref_struct& d : out) {
    d.unit = dref_unit_of(d.name);
    if (d.unit == "-") {
      const auto at = g_dref_address.find(d.name);
      if (at != g_dref_address.end()) {
        const auto unit = set_units.find(at->second);
        if (unit != set_units.end()) d.unit = unit->second;
        if (d.unit == "-") d.unit = dref_unit_of_flight_field(at->second);
      }
    }
    d.meaning = dref_meaning_of(d.name);
  }
  return out;
}

std::string DATAGEN_dataref_list_text(const std::vector<datagen_dref_struct>& drefs) {
  std::string t =
      "# The datarefs of Aviorna, one a line, fields split by tabs:\n"
      "# name, type (int, float, double, float_array, int_array, bytes), length (1 for a value,\n"
      "# elements of an array, bytes of bytes), writable (yes/no), unit (- for none), meaning.\n"
      "# A double also reads and writes as a float. Writes to a read-only dataref are refused.\n";
  for (const datagen_dref_struct& d : drefs)
    t += dref_field_text(d.name) + "\t" + dref_type_name(d.type) + "\t" + std::to_string(d.length) + "\t" +
         (d.writable ? "yes" : "no") + "\t" + dref_field_text(d.unit) + "\t" + dref_field_text(d.meaning) +
         "\n";
  return t;
}

std::vector<datagen_dref_struct> DATAGEN_read_dataref_list(const std::string& text,
                                                           std::vector<std::string>* faults) {
  std::vector<datagen_dref_struct> out;
  std::istringstream in(text);
  std::string line;
  for (int number = 1; std::getline(in, line); ++number) {
    if (line.empty() || line[0] == '#') continue;
    std::vector<std::string> f;
    for (size_t at = 0;;) {
      const size_t tab = line.find('\t', at);
      f.push_back(line.substr(at, tab == std::string::npos ? std::string::npos : tab - at));
      if (tab == std::string::npos) break;
      at = tab + 1;
    }
    const std::string where = "line " + std::to_string(number) + ": ";
    if (f.size() != 6) {
      faults->push_back(where + std::to_string(f.size()) + " fields, not 6");
      continue;
    }
    datagen_dref_struct d{f[0], 0, 0, f[3] == "yes", f[4], f[5]};
    for (int type : {AVPI_TYPE_INT, AVPI_TYPE_FLOAT, AVPI_TYPE_FLOAT_DOUBLE, AVPI_TYPE_FLOAT_ARRAY,
                     AVPI_TYPE_INT_ARRAY, AVPI_TYPE_BYTES})
      if (f[1] == dref_type_name(type)) d.type = type;
    char* end = nullptr;
    const long length = std::strtol(f[2].c_str(), &end, 10);
    d.length = int(length);
    if (d.name.rfind("sim/", 0) != 0) faults->push_back(where + "name " + d.name);
    if (d.type == 0) faults->push_back(where + "type " + f[1]);
    if (f[2].empty() || *end != '\0' || length < 0 || length > 1000000)
      faults->push_back(where + "length " + f[2]);
    if (f[3] != "yes" && f[3] != "no") faults->push_back(where + "writable " + f[3]);
    if (d.unit.empty() || d.meaning.empty()) faults->push_back(where + "no unit or meaning");
    out.push_back(d);
  }
  return out;
}

std::string DATAGEN_make_dataref_list(const std::string& tree, const datagen_file_struct& file) {
  const std::string path = DATAGEN_tree_path(tree, file.path);
  std::error_code ec;
  std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
  const std::string bytes = DATAGEN_dataref_list_text(DATAGEN_datarefs());
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), std::streamsize(bytes.size()));
  out.close();
  return out ? "" : "cannot write";
}

void DATAGEN_verify_dataref_list(const std::string& tree, const datagen_file_struct& file,
                                 std::vector<std::string>* faults) {
  std::ifstream in(DATAGEN_tree_path(tree, file.path), std::ios::binary);
  if (!in) {
    faults->push_back(file.path + ": cannot be read");
    return;
  }
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::vector<std::string> line_faults;
  const std::vector<datagen_dref_struct> read = DATAGEN_read_dataref_list(text, &line_faults);
  for (const std::string& f : line_faults) faults->push_back(file.path + ": " + f);

  // Every registered dataref once, as the tables serve it, and nothing else.
  std::map<std::string, const datagen_dref_struct*> listed;
  for (const datagen_dref_struct& d : read)
    if (!listed.emplace(d.name, &d).second) faults->push_back(file.path + ": " + d.name + " twice");
  for (const datagen_dref_struct& want : DATAGEN_datarefs()) {
    const auto it = listed.find(want.name);
    if (it == listed.end()) {
      faults->push_back(file.path + ": " + want.name + " missing");
      continue;
    }
    const datagen_dref_struct& got = *it->second;
    if (got.type != want.type || got.length != want.length || got.writable != want.writable)
      faults->push_back(file.path + ": " + want.name + " listed as " + dref_type_name(got.type) + " " +
                        std::to_string(got.length) + (got.writable ? " writable" : " read-only"));
    listed.erase(it);
  }
  for (const auto& extra : listed)
    faults->push_back(file.path + ": " + extra.first + " is no dataref of the simulator");
}
