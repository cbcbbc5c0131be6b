// The plug-in kit's dataref list: every dataref the simulator registers, written from the
// program's own dataref tables beside the plug-in headers, so a plug-in author finds names,
// types, lengths and writability without reading the source, and they cannot drift from what
// the simulator serves.
//
// File layout: '#' lines are comments; every other line is one dataref, six fields split by tabs:
//   name  type  length  writable  unit  meaning
// type is int, float, double, float_array, int_array or bytes (a double also reads and writes as
// a float); length is 1 for a scalar, the element count of an array (bytes for bytes); writable
// is yes or no; unit is "-" where the value has none we can name (counts and codes, or a unit
// fixed neither by the name, nor by a data-output column that shows the same variable unconverted,
// nor by the record that keeps it).
#include <algorithm>
#include <cstddef>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "core/acf_struct.h"
#include "core/flt_struct.h"
#include "core/hl_types.h"
#include "core/nav_struct.h"
#include "atc/data_router.h"
#include "atc/data_sets.h"
#include "core/records_reset.h"
#include "plugins/datarefs.h"
#include "plugins/include/avpi_abi.h"
#include "sim/aviorna_app.h"
#include "sim/stg_struct.h"
#include "tools/datagen/datagen.h"

namespace {

// Gives the word the list uses for a type constant, or an empty string for an unknown one. The
// writer prints this word, and DATAGEN_read_dataref_list compares the word it reads against the
// same function, so both sides follow one spelling. A new type needs a case here and a place in
// that reader's loop.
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
  // The full dataref name, compared whole and with case. A note whose name is in none of the
  // tables has no effect, because lookups start from the registered rows.
  const char* name;
  // This unit wins over all other sources. A "-" here would not be final, since DATAGEN_datarefs
  // would then go on to look the variable up by its address.
  const char* unit;
  // Replaces the generated family-and-leaf text in the last column.
  const char* meaning;
};
// Searched from the top by both dref_unit_of and dref_meaning_of, so one entry sets both columns,
// and the first of two entries with the same name would win.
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
    {"_bool", "flag"},
};

// Settings-field rows (no record address of their own) whose field the settings keep as a ratio.
const std::pair<const char*, const char*> kDrefSettingUnits[] = {
    {"sim/flightmodel/controls/parkbrake", "ratio"},
    {"sim/flightmodel/controls/l_brake_add", "ratio"},
    {"sim/flightmodel/controls/r_brake_add", "ratio"},
};

// Works out a unit from the name alone, trying the most specific source first: the written notes,
// then the settings rows, then the ending of the last path part. The answer "-" tells
// DATAGEN_datarefs to try the sources that go by the variable's address.
std::string dref_unit_of(const std::string& name) {
  for (const dref_note_struct& n : kDrefNotes)
    if (name == n.name) return n.unit;
  // These rows match by full name because their endings say nothing: "l_brake_add" ends in none of
  // the suffixes, so without this step it would get "-" here.
  for (const auto& [row, unit] : kDrefSettingUnits)
    if (name == row) return unit;
  // Only the part after the last slash may carry a unit. With no slash, rfind gives npos, and npos
  // + 1 wraps to 0, so the whole name is taken.
  std::string leaf = name.substr(name.rfind('/') + 1);
  // A row for one array element ends in its index, which would hide the suffix. A leaf such as
  // "alt_ft[2]" is cut to "alt_ft" and then matches "_ft".
  const size_t bracket = leaf.find('[');
  if (bracket != std::string::npos) leaf.resize(bracket);
  // Each suffix has its only underscore at the front, so none of them is the tail of another and
  // at most one can match: "x_ratio" does not end in "_rat". A new suffix with a second underscore
  // could break that and make the table's order matter.
  for (const auto& [suffix, unit] : kDrefUnitSuffixes) {
    const size_t n = std::strlen(suffix);
    // The leaf must be longer than the suffix. This keeps the subtraction from wrapping below zero
    // and leaves a leaf that is nothing but a suffix without a unit.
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

// Uses the written note where there is one, and otherwise joins the folder's family to the leaf in
// plain words. For example "sim/flightmodel/controls/l_brake_add" becomes "flight state of the
// user's aircraft: l brake add".
std::string dref_meaning_of(const std::string& name) {
  for (const dref_note_struct& n : kDrefNotes)
    if (name == n.name) return n.meaning;
  // An index in brackets is kept here, unlike in dref_unit_of, so rows for separate elements of
  // one array still read differently.
  std::string leaf = name.substr(name.rfind('/') + 1);
  std::replace(leaf.begin(), leaf.end(), '_', ' ');
  // The first prefix that fits wins, so the longer "sim/operation/failures/" and
  // "sim/operation/override/" must stay above "sim/operation/" in the table. Searching backwards
  // from position 0 can only match at the start, which makes this a starts-with test.
  for (const auto& [prefix, family] : kDrefFamilies)
    if (name.rfind(prefix, 0) == 0) return std::string(family) + ": " + leaf;
  // A name under none of the listed folders still gets a text that is not empty, as long as its
  // leaf is not empty. The reader reports an empty meaning as a fault.
  return leaf;
}

// The variable each plain, array and strided row reads (its first element), by name.
std::map<std::string, const void*> g_dref_address;

// Walks a table up to the row with a null name, which ends it. Unit and meaning are left empty
// here, because DATAGEN_datarefs fills them in once all the tables have been gathered.
void dref_add_plain(std::vector<datagen_dref_struct>* out, const AVDataItem* rows, int type) {
  for (const AVDataItem* r = rows; r->name; ++r) {
    out->push_back({r->name, type, 1, r->write != 0, "", ""});
    // Remembers the variable so that its unit can be found by address later. Assignment
    // overwrites, so a repeated DATAGEN_datarefs call refreshes the entry, and for a name met
    // twice the later row's address stands.
    g_dref_address[r->name] = r->data;
  }
}
// Takes the length from the row as it stands at the time of the call. That is why the record
// vectors must have their size before the tables are read: a row over an unsized vector would list
// the wrong length.
void dref_add_array(std::vector<datagen_dref_struct>* out, const AVArrayDataItem* rows, int type) {
  for (const AVArrayDataItem* r = rows; r->name; ++r) {
    out->push_back({r->name, type, r->count, r->write != 0, "", ""});
    g_dref_address[r->name] = r->data;
  }
}
// Strided rows are listed like ordinary arrays, and the stride itself does not reach the list. The
// first element's address is enough to find the unit, because the later elements are the same
// field in the following entries.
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
  // Entries go in with emplace, which keeps what is already there. The first column to name a unit
  // for a variable therefore decides it, and the "flag" pass below cannot replace a unit taken
  // from a heading.
  std::map<const void*, std::string> units;
  for (int set = 0; set < DATA_SET_COUNT; ++set) {
    data_set_struct d;
    // A set that DATA_describe turns down has no usable positions in d, so it is passed over.
    if (!DATA_describe(set, &d)) continue;
    std::stringstream columns(DATA_SET_TABLE[set].columns);
    std::string entry;
    // The k-th piece between semicolons describes position k. An empty piece still counts as one,
    // which keeps headings and positions in step, and the loop ends at whichever runs out first.
    for (int k = 0; k < DATA_POSITIONS && std::getline(columns, entry, ';'); ++k) {
      const data_pos_struct& p = d.pos[k];
      // A position points to a whole number or to a float. The whole number is taken first if both
      // are set.
      const void* at = p.i ? static_cast<const void*>(p.i) : static_cast<const void*>(p.f);
      // Three positions give no unit: one with no variable, one on the shared empty slot, and a
      // float shown through a factor. In the last case the heading names the converted value: a
      // height kept in metres but shown under "ft" by a factor of about 3.28 would be listed as
      // feet. The shared slot would otherwise take the unit of some unrelated column.
      if (!at || p.f == &empty_slot || (p.f && p.factor != 1.0f)) continue;
      // The unit word is everything after the first comma, so an entry "alt,ftmsl" gives "ftmsl",
      // which the table turns into "ft". An entry without a comma has no second heading line to
      // read.
      const size_t comma = entry.find(',');
      if (comma == std::string::npos) continue;
      const std::string heading = entry.substr(comma + 1);
      // The heading must equal a table word exactly, with case and spaces. An unknown word adds
      // nothing and leaves the variable to the later sources.
      for (const auto& [word, unit] : kDrefColumnUnits)
        if (heading == word) units.emplace(at, unit);
    }
  }
  // A whole number the data rows take as 0 or 1 alone is a switch.
  for (int set = 0; set < DATA_SET_COUNT; ++set) {
    // This is a separate pass after all the headings have been read, so that a heading found in a
    // late set still wins over the guess made from the range in an early one.
    data_set_struct d;
    if (!DATA_describe(set, &d)) continue;
    for (int k = 0; k < DATA_POSITIONS; ++k) {
      const data_range_struct& r = DATA_RANGE_TABLE[set][k];
      // Only whole numbers qualify, since a float limited to 0..1 can hold values in between and
      // is more likely a ratio. A selector with the range 0..2 does not count as a switch either.
      if (d.pos[k].i && r.lo == 0.0f && r.hi == 1.0f) units.emplace(d.pos[k].i, "flag");
    }
  }
  return units;
}

// The units the radio and autopilot record and the settings keep their fields in, where neither a
// data-output column nor the dataref's name says it: a row over any element of one of these
// fields shows it in that unit.
struct dref_span_unit_struct {
  // First byte of the field in the live record, so the span holds for this run of the program
  // only.
  const void* at;
  // Length in bytes of the whole field, with all elements when it is an array.
  size_t size;
  const char* unit;
};
// Takes address and size from the same expression, so they cannot disagree. It suits only fields
// that hold their data in place: for a std::vector it would cover the vector object and not its
// elements.
#define DREF_SPAN(field, unit) {&(field), sizeof(field), unit}
// Builds the table afresh at each call from the global records. It is the last source asked, so an
// entry here shows only for a row that neither its name, a data-output column nor the flight
// record gave a unit.
std::vector<dref_span_unit_struct> dref_record_spans() {
  return {
      DREF_SPAN(nav.alt_hold_ft_dial, "ft"),       DREF_SPAN(nav.alt_hold_ft_use, "ft"),
      DREF_SPAN(nav.vvi_hold_fpm, "ft/min"),       DREF_SPAN(nav.fd_ptch, "degrees"),
      DREF_SPAN(nav.fd_roll, "degrees"),           DREF_SPAN(nav.hdef_dots, "dots"),
      DREF_SPAN(nav.vdef_dots, "dots"),            DREF_SPAN(nav.dme_dist_nm, "nm"),
      DREF_SPAN(nav.dme_speed, "kt"),              DREF_SPAN(nav.dme_time, "min"),
      DREF_SPAN(nav.sel_crs_mag, "degrees magnetic"), DREF_SPAN(nav.OBS_mag, "degrees magnetic"),
      DREF_SPAN(nav.CARD_mag, "degrees magnetic"), DREF_SPAN(nav.act_crs_mag, "degrees magnetic"),
      DREF_SPAN(nav.sel_crs_true, "degrees true"), DREF_SPAN(nav.rel_crs, "degrees"),
      DREF_SPAN(nav.hdg_hold_mag, "degrees magnetic"), DREF_SPAN(nav.syn_hold_deg, "degrees"),
      DREF_SPAN(nav.slope, "degrees"),             DREF_SPAN(nav.dme_offset, "nm"),
      DREF_SPAN(stg.cabin_alt_set_ft, "ft"),       DREF_SPAN(stg.cabin_vvi_set_fpm, "ft/min"),
      DREF_SPAN(stg.cabin_alt_act_ft, "ft"),       DREF_SPAN(stg.cabin_vvi_act_fpm, "ft/min"),
      DREF_SPAN(stg.parkbrake, "ratio"),           DREF_SPAN(stg.l_brake_add, "ratio"),
      DREF_SPAN(stg.r_brake_add, "ratio"),         DREF_SPAN(stg.real_MTBF_hours, "h"),
      // The settings' switches, each on or off.
      DREF_SPAN(stg.battery, "flag"), DREF_SPAN(stg.avionics, "flag"), DREF_SPAN(stg.HUD_on, "flag"),
      DREF_SPAN(stg.APU_switch, "flag"), DREF_SPAN(stg.APU_running, "flag"), DREF_SPAN(stg.ice_pitot_heat, "flag"),
      DREF_SPAN(stg.ice_all, "flag"), DREF_SPAN(stg.ice_auto_ignite, "flag"), DREF_SPAN(stg.ice_inert_sep, "flag"),
      DREF_SPAN(stg.ice_inlet_heat, "flag"), DREF_SPAN(stg.ice_prop_heat, "flag"), DREF_SPAN(stg.ice_surf_heat, "flag"),
      DREF_SPAN(stg.ice_surf_boot, "flag"), DREF_SPAN(stg.ice_window_heat, "flag"), DREF_SPAN(stg.yaw_damper_on, "flag"),
      DREF_SPAN(stg.art_stab_on, "flag"), DREF_SPAN(stg.pre_rotating, "flag"), DREF_SPAN(stg.chute_on, "flag"),
      DREF_SPAN(stg.jato_on, "flag"), DREF_SPAN(stg.prop_sync_on, "flag"), DREF_SPAN(stg.arrest_gear, "flag"),
      DREF_SPAN(stg.dumping_fuel, "flag"), DREF_SPAN(stg.gun_armed, "flag"), DREF_SPAN(stg.roc_armed, "flag"),
      DREF_SPAN(stg.mis_armed, "flag"), DREF_SPAN(stg.bom_armed, "flag"), DREF_SPAN(stg.over_g, "flag"),
      DREF_SPAN(stg.over_vne, "flag"), DREF_SPAN(stg.over_vfe, "flag"), DREF_SPAN(stg.over_vle, "flag"),
      DREF_SPAN(stg.draw_texlites, "flag"), DREF_SPAN(stg.draw_gload, "flag"), DREF_SPAN(stg.draw_fires, "flag"),
      DREF_SPAN(stg.draw_boats, "flag"), DREF_SPAN(stg.RAT_on, "flag"), DREF_SPAN(stg.start_ramp, "flag"),
      DREF_SPAN(stg.start_running, "flag"), DREF_SPAN(stg.warn_oV, "flag"), DREF_SPAN(stg.warn_oG, "flag"),
      DREF_SPAN(stg.warn_oVfe, "flag"), DREF_SPAN(stg.warn_oVle, "flag"), DREF_SPAN(stg.reset_on_crash, "flag"),
      DREF_SPAN(stg.warn_text, "flag"), DREF_SPAN(stg.warn_frame, "flag"), DREF_SPAN(stg.text_out, "flag"),
      DREF_SPAN(stg.warn_bb, "flag"), DREF_SPAN(stg.auto_coord_helos, "flag"), DREF_SPAN(stg.generator, "flag"),
      DREF_SPAN(stg.inverter, "flag"), DREF_SPAN(stg.fuel_pump, "flag"), DREF_SPAN(stg.fadec_on, "flag"),
      DREF_SPAN(stg.idle_speed, "flag"), DREF_SPAN(stg.igniter, "flag"),
  };
}
#undef DREF_SPAN

// Finds the field whose bytes contain the address, so a row that starts at a later array element
// matches as well as one at the first.
std::string dref_unit_of_record_span(const void* at) {
  const char* a = static_cast<const char*>(at);
  for (const dref_span_unit_struct& s : dref_record_spans()) {
    const char* first = static_cast<const char*>(s.at);
    // The end is exclusive. For a field of eight 4-byte floats, the address 16 bytes in is the
    // fifth element and matches, while 32 bytes in already belongs to whatever follows.
    if (a >= first && a < first + s.size) return s.unit;
  }
  return "-";
}

// The unit of each flight-record field, as the record keeps it (core/flt_struct.h): the plain
// part and the per-engine, per-surface and per-gear entries. A row over any element of a field, of
// any aircraft slot (the user's or another aircraft's), shows it in that unit.
struct dref_field_unit_struct {
  // Both in bytes, with the offset counted from the start of one record, so the same entry serves
  // each aircraft slot and each vector element.
  size_t offset, size;
  const char* unit;
};
// The compiler supplies offset and size, so moving a field within its record or changing an
// array's length needs no edit to these tables. A change to the unit a field is kept in does need
// one.
#define DREF_FIELD(record, field, unit) {offsetof(record, field), sizeof(record::field), unit}
// Offsets here count from the flt_plain_struct part of a slot. A field with no entry comes out as
// "-". Entries are also overruled by the name and by a data-output column, so editing a unit here
// may leave a row's listed unit unchanged.
const dref_field_unit_struct kDrefFlightFields[] = {
    DREF_FIELD(flt_plain_struct, FC_ptch, "ratio -1..1"),
    DREF_FIELD(flt_plain_struct, FC_roll, "ratio -1..1"),
    DREF_FIELD(flt_plain_struct, FC_hdng, "ratio -1..1"),
    DREF_FIELD(flt_plain_struct, sbrk_rqst, "ratio"),
    DREF_FIELD(flt_plain_struct, sbrk_rat, "ratio"),
    DREF_FIELD(flt_plain_struct, swdi_rqst, "ratio"),
    DREF_FIELD(flt_plain_struct, swdi_rat, "ratio"),
    DREF_FIELD(flt_plain_struct, handle_rat_req, "ratio"),
    DREF_FIELD(flt_plain_struct, handle_rat_act, "ratio"),
    DREF_FIELD(flt_plain_struct, slat_rat, "ratio"),
    DREF_FIELD(flt_plain_struct, fla1_rat, "ratio"),
    DREF_FIELD(flt_plain_struct, fla2_rat, "ratio"),
    DREF_FIELD(flt_plain_struct, vect_rqst, "ratio"),
    DREF_FIELD(flt_plain_struct, vect_rat, "ratio"),
    DREF_FIELD(flt_plain_struct, ailn_trim, "ratio -1..1"),
    DREF_FIELD(flt_plain_struct, elev_trim, "ratio -1..1"),
    DREF_FIELD(flt_plain_struct, rudd_trim, "ratio -1..1"),
    DREF_FIELD(flt_plain_struct, stab_def, "degrees"),
    DREF_FIELD(flt_plain_struct, vx_air_on_acf, "m/s"),
    DREF_FIELD(flt_plain_struct, vx_acf_axis, "m/s"),
    DREF_FIELD(flt_plain_struct, lift_path_axis, "N"),
    DREF_FIELD(flt_plain_struct, faxil_prop_acf, "N"),
    DREF_FIELD(flt_plain_struct, faxil_aero_acf, "N"),
    DREF_FIELD(flt_plain_struct, faxil_gear_acf, "N"),
    DREF_FIELD(flt_plain_struct, g_nrml, "g"),
    DREF_FIELD(flt_plain_struct, ax, "m/s2"),
    DREF_FIELD(flt_plain_struct, vx, "m/s"),
    DREF_FIELD(flt_plain_struct, L, "N m"),
    DREF_FIELD(flt_plain_struct, Pdot, "degrees/s2"),
    DREF_FIELD(flt_plain_struct, P, "degrees/s"),
    DREF_FIELD(flt_plain_struct, Prad, "rad/s"),
    DREF_FIELD(flt_plain_struct, phi, "degrees"),
    DREF_FIELD(flt_plain_struct, vy_air_on_acf, "m/s"),
    DREF_FIELD(flt_plain_struct, vy_acf_axis, "m/s"),
    DREF_FIELD(flt_plain_struct, drag_path_axis, "N"),
    DREF_FIELD(flt_plain_struct, fnrml_prop_acf, "N"),
    DREF_FIELD(flt_plain_struct, fnrml_aero_acf, "N"),
    DREF_FIELD(flt_plain_struct, fnrml_gear_acf, "N"),
    DREF_FIELD(flt_plain_struct, g_axil, "g"),
    DREF_FIELD(flt_plain_struct, ay, "m/s2"),
    DREF_FIELD(flt_plain_struct, vy, "m/s"),
    DREF_FIELD(flt_plain_struct, M, "N m"),
    DREF_FIELD(flt_plain_struct, Qdot, "degrees/s2"),
    DREF_FIELD(flt_plain_struct, Q, "degrees/s"),
    DREF_FIELD(flt_plain_struct, Qrad, "rad/s"),
    DREF_FIELD(flt_plain_struct, the, "degrees"),
    DREF_FIELD(flt_plain_struct, vz_air_on_acf, "m/s"),
    DREF_FIELD(flt_plain_struct, vz_acf_axis, "m/s"),
    DREF_FIELD(flt_plain_struct, side_path_axis, "N"),
    DREF_FIELD(flt_plain_struct, fside_prop_acf, "N"),
    DREF_FIELD(flt_plain_struct, fside_aero_acf, "N"),
    DREF_FIELD(flt_plain_struct, fside_gear_acf, "N"),
    DREF_FIELD(flt_plain_struct, az, "m/s2"),
    DREF_FIELD(flt_plain_struct, vz, "m/s"),
    DREF_FIELD(flt_plain_struct, N, "N m"),
    DREF_FIELD(flt_plain_struct, Rdot, "degrees/s2"),
    DREF_FIELD(flt_plain_struct, R, "degrees/s"),
    DREF_FIELD(flt_plain_struct, Rrad, "rad/s"),
    DREF_FIELD(flt_plain_struct, psi, "degrees"),
    DREF_FIELD(flt_plain_struct, g_total, "g"),
    DREF_FIELD(flt_plain_struct, alpha, "degrees"),
    DREF_FIELD(flt_plain_struct, beta, "degrees"),
    DREF_FIELD(flt_plain_struct, h_path, "degrees"),
    DREF_FIELD(flt_plain_struct, v_path, "degrees"),
    DREF_FIELD(flt_plain_struct, V_msc, "m/s"),
    DREF_FIELD(flt_plain_struct, AV_msc, "m/s"),
    DREF_FIELD(flt_plain_struct, AV_sig_kts, "kt"),
    DREF_FIELD(flt_plain_struct, Qstatic, "Pa"),
    DREF_FIELD(flt_plain_struct, Vh_fpm, "ft/min"),
    DREF_FIELD(flt_plain_struct, psi_mag_act, "degrees"),
    DREF_FIELD(flt_plain_struct, terrain_y_cg, "m"),
    DREF_FIELD(flt_plain_struct, y_agl_mtr, "m"),
    DREF_FIELD(flt_plain_struct, dob_x, "m"),
    DREF_FIELD(flt_plain_struct, dob_y, "m"),
    DREF_FIELD(flt_plain_struct, dob_z, "m"),
    DREF_FIELD(flt_plain_struct, dob_lat, "degrees"),
    DREF_FIELD(flt_plain_struct, dob_lon, "degrees"),
    DREF_FIELD(flt_plain_struct, dob_ele, "m"),
    DREF_FIELD(flt_plain_struct, ind_slip_deg, "degrees"),
    DREF_FIELD(flt_plain_struct, ind_compass, "degrees"),
    DREF_FIELD(flt_plain_struct, ind_v_kts, "kt"),
    DREF_FIELD(flt_plain_struct, ind_h_ft, "ft"),
    DREF_FIELD(flt_plain_struct, ind_vvi_fpm, "ft/min"),
    DREF_FIELD(flt_plain_struct, ind_TR_roll_deg, "degrees"),
    DREF_FIELD(flt_plain_struct, ind_TR_hdng_deg, "degrees"),
    DREF_FIELD(flt_plain_struct, gyr_force, "ratio"),
    DREF_FIELD(flt_plain_struct, gyr_spin, "ratio"),
    DREF_FIELD(flt_plain_struct, dg_drift, "degrees"),
    DREF_FIELD(flt_plain_struct, ind_the_deg, "degrees"),
    DREF_FIELD(flt_plain_struct, ind_phi_deg, "degrees"),
    DREF_FIELD(flt_plain_struct, ind_psi_mag, "degrees"),
    DREF_FIELD(flt_plain_struct, vacuum, "ratio"),
    DREF_FIELD(flt_plain_struct, hyd_quan, "ratio"),
    DREF_FIELD(flt_plain_struct, m_fixed, "kg"),
    DREF_FIELD(flt_plain_struct, m_fuel, "kg"),
    DREF_FIELD(flt_plain_struct, m_fuel_total, "kg"),
    DREF_FIELD(flt_plain_struct, m_jettison, "kg"),
    DREF_FIELD(flt_plain_struct, m_total, "kg"),
    DREF_FIELD(flt_plain_struct, Jxx_total, "kg m2"),
    DREF_FIELD(flt_plain_struct, Jyy_total, "kg m2"),
    DREF_FIELD(flt_plain_struct, Jzz_total, "kg m2"),
    DREF_FIELD(flt_plain_struct, cgz_ref_to_default, "m"),
    DREF_FIELD(flt_plain_struct, jett_size, "m"),
    DREF_FIELD(flt_plain_struct, jett_len, "m"),
    DREF_FIELD(flt_plain_struct, nav_lite, "flag"),
    DREF_FIELD(flt_plain_struct, bea_lite, "flag"),
    DREF_FIELD(flt_plain_struct, str_lite, "flag"),
    DREF_FIELD(flt_plain_struct, str_inflash, "flag"),
    DREF_FIELD(flt_plain_struct, lan_lite, "flag"),
    DREF_FIELD(flt_plain_struct, tax_lite, "flag"),
    DREF_FIELD(flt_plain_struct, smoking, "flag"),
    DREF_FIELD(flt_plain_struct, bea_alpha, "ratio"),
    DREF_FIELD(flt_plain_struct, pitot_ice, "ratio"),
    DREF_FIELD(flt_plain_struct, inlet_ice, "ratio"),
    DREF_FIELD(flt_plain_struct, onground_any, "flag"),
    DREF_FIELD(flt_plain_struct, onground_all, "flag"),
    DREF_FIELD(flt_plain_struct, stall_warning, "flag"),
    DREF_FIELD(flt_plain_struct, lo_rotor_warning, "flag"),
    DREF_FIELD(flt_plain_struct, is_dumping_water, "flag"),
    DREF_FIELD(flt_plain_struct, rocket_timeout, "s"),
    DREF_FIELD(flt_plain_struct, jato_left, "s"),
    DREF_FIELD(flt_plain_struct, disp_rat, "ratio"),
    DREF_FIELD(flt_plain_struct, blown_flap_engage_rat, "ratio"),
    DREF_FIELD(flt_plain_struct, lift_fan_total_power, "W"),
    DREF_FIELD(flt_plain_struct, pre_rot_total_power, "W"),
    DREF_FIELD(flt_plain_struct, gear_handle, "flag"),
    DREF_FIELD(flt_plain_struct, rotr_trim, "ratio"),
    DREF_FIELD(flt_plain_struct, g_side, "g"),
    DREF_FIELD(flt_plain_struct, Mach, "Mach"),
    DREF_FIELD(flt_plain_struct, dat_x, "m"),
    DREF_FIELD(flt_plain_struct, dat_y, "m"),
    DREF_FIELD(flt_plain_struct, dat_z, "m"),
    DREF_FIELD(flt_plain_struct, dat_lat, "degrees"),
    DREF_FIELD(flt_plain_struct, dat_lon, "degrees"),
    DREF_FIELD(flt_plain_struct, dat_ele, "m"),
    DREF_FIELD(flt_plain_struct, hyd_press, "ratio"),
    DREF_FIELD(flt_plain_struct, xmsn_press, "ratio"),
    DREF_FIELD(flt_plain_struct, xmsn_temp, "ratio"),
    DREF_FIELD(flt_plain_struct, frame_ice, "ratio"),
    DREF_FIELD(flt_plain_struct, prop_ospeed_test_timeout, "s"),
};
// Offsets within a single flt_engn_struct. Units differ between neighbouring fields and must be
// set one by one: ITT is in degrees C while EGT, CHT and OILT are in degrees F, and cone_rad is in
// radians while the cyclic angles are in degrees.
const dref_field_unit_struct kDrefEngineFields[] = {
    DREF_FIELD(flt_engn_struct, XYZ, "m"),
    DREF_FIELD(flt_engn_struct, vert_nace_vector, "degrees"),
    DREF_FIELD(flt_engn_struct, vert_disc_vector, "degrees"),
    DREF_FIELD(flt_engn_struct, vert_disc_cyclic, "degrees"),
    DREF_FIELD(flt_engn_struct, side_disc_cyclic, "degrees"),
    DREF_FIELD(flt_engn_struct, cyclic_elev_command, "degrees"),
    DREF_FIELD(flt_engn_struct, cyclic_ailn_command, "degrees"),
    DREF_FIELD(flt_engn_struct, cyclic_elev_blad_alph, "degrees"),
    DREF_FIELD(flt_engn_struct, cyclic_ailn_blad_alph, "degrees"),
    DREF_FIELD(flt_engn_struct, cyclic_elev_disc_tilt, "degrees"),
    DREF_FIELD(flt_engn_struct, cyclic_ailn_disc_tilt, "degrees"),
    DREF_FIELD(flt_engn_struct, thro_ref, "ratio"),
    DREF_FIELD(flt_engn_struct, thro_use, "ratio"),
    DREF_FIELD(flt_engn_struct, prop_rsc, "rad/s"),
    DREF_FIELD(flt_engn_struct, mixt, "ratio"),
    DREF_FIELD(flt_engn_struct, heat, "ratio"),
    DREF_FIELD(flt_engn_struct, cowl, "ratio"),
    DREF_FIELD(flt_engn_struct, alta, "ratio"),
    DREF_FIELD(flt_engn_struct, burning_fuel, "flag"),
    DREF_FIELD(flt_engn_struct, burning_rat, "ratio"),
    DREF_FIELD(flt_engn_struct, burner_on, "flag"),
    DREF_FIELD(flt_engn_struct, burner_rat, "ratio"),
    DREF_FIELD(flt_engn_struct, N1, "percent"),
    DREF_FIELD(flt_engn_struct, N2, "percent"),
    DREF_FIELD(flt_engn_struct, MPR, "inHg"),
    DREF_FIELD(flt_engn_struct, TRQ_nm, "N m"),
    DREF_FIELD(flt_engn_struct, FF_kgs, "kg/s"),
    DREF_FIELD(flt_engn_struct, ITT, "degrees C"),
    DREF_FIELD(flt_engn_struct, EGT, "degrees F"),
    DREF_FIELD(flt_engn_struct, CHT, "degrees F"),
    DREF_FIELD(flt_engn_struct, OILT, "degrees F"),
    DREF_FIELD(flt_engn_struct, gen_amp, "A"),
    DREF_FIELD(flt_engn_struct, bat_amp, "A"),
    DREF_FIELD(flt_engn_struct, carb_ice, "ratio"),
    DREF_FIELD(flt_engn_struct, oil_lube_rat, "ratio"),
    DREF_FIELD(flt_engn_struct, power, "W"),
    DREF_FIELD(flt_engn_struct, omegadot_ENGN, "rad/s2"),
    DREF_FIELD(flt_engn_struct, tacrad_ENGN, "rad/s"),
    DREF_FIELD(flt_engn_struct, omegadot_PROP, "rad/s2"),
    DREF_FIELD(flt_engn_struct, tacrad_PROP, "rad/s"),
    DREF_FIELD(flt_engn_struct, prop_ang_deg, "degrees"),
    DREF_FIELD(flt_engn_struct, drag_TRQ, "N m"),
    DREF_FIELD(flt_engn_struct, thrust, "N"),
    DREF_FIELD(flt_engn_struct, pitch_deg_ref, "degrees"),
    DREF_FIELD(flt_engn_struct, pitch_deg_use, "degrees"),
    DREF_FIELD(flt_engn_struct, cone_rad, "rad"),
    DREF_FIELD(flt_engn_struct, side_wash, "m/s"),
    DREF_FIELD(flt_engn_struct, DVinc, "m/s"),
    DREF_FIELD(flt_engn_struct, Q_rotor_rad, "rad/s"),
    DREF_FIELD(flt_engn_struct, R_rotor_rad, "rad/s"),
    DREF_FIELD(flt_engn_struct, RING_DVinc, "m/s"),
    DREF_FIELD(flt_engn_struct, EPR, "ratio"),
    DREF_FIELD(flt_engn_struct, bat_volt, "ratio"),
    DREF_FIELD(flt_engn_struct, sigma, "ratio"),
    DREF_FIELD(flt_engn_struct, prop_eff, "ratio"),
};
// Offsets within a single flt_wing_struct. An entry for an array member, as its sizeof takes in
// the whole member, gives all its elements the same unit.
const dref_field_unit_struct kDrefSurfaceFields[] = {
    DREF_FIELD(flt_wing_struct, v_el, "m/s"),
    DREF_FIELD(flt_wing_struct, alpha_el, "degrees"),
    DREF_FIELD(flt_wing_struct, downwash_deg, "degrees"),
    DREF_FIELD(flt_wing_struct, del_dir, "degrees"),
    DREF_FIELD(flt_wing_struct, CD_grndeffect, "ratio"),
    DREF_FIELD(flt_wing_struct, Q_centroid_loc, "ratio"),
    DREF_FIELD(flt_wing_struct, nrml_force_path, "N"),
    DREF_FIELD(flt_wing_struct, axil_force_path, "N"),
    DREF_FIELD(flt_wing_struct, force_XYZ, "N"),
    DREF_FIELD(flt_wing_struct, ail1_def, "degrees"),
    DREF_FIELD(flt_wing_struct, ail2_def, "degrees"),
    DREF_FIELD(flt_wing_struct, spo1_def, "degrees"),
    DREF_FIELD(flt_wing_struct, spo2_def, "degrees"),
    DREF_FIELD(flt_wing_struct, yawb_def, "degrees"),
    DREF_FIELD(flt_wing_struct, elev_def, "degrees"),
    DREF_FIELD(flt_wing_struct, rud1_def, "degrees"),
    DREF_FIELD(flt_wing_struct, rud2_def, "degrees"),
    DREF_FIELD(flt_wing_struct, fla1_def, "degrees"),
    DREF_FIELD(flt_wing_struct, fla2_def, "degrees"),
    DREF_FIELD(flt_wing_struct, foil_swe_inc, "degrees"),
    DREF_FIELD(flt_wing_struct, foil_dih_inc, "degrees"),
    DREF_FIELD(flt_wing_struct, elem_inc_inc, "degrees"),
    DREF_FIELD(flt_wing_struct, stalled, "flag"),
};
// Offsets within a single flt_gear_struct. Turning rates are in rad/s, but the wheel's rotation
// and the steering and leg angles are in degrees.
const dref_field_unit_struct kDrefGearFields[] = {
    DREF_FIELD(flt_gear_struct, tire_TRQ, "N m"),
    DREF_FIELD(flt_gear_struct, tire_vrt_def_veh, "m"),
    DREF_FIELD(flt_gear_struct, tire_vrt_frc_veh, "N"),
    DREF_FIELD(flt_gear_struct, tire_skid_rat, "ratio"),
    DREF_FIELD(flt_gear_struct, tire_drag_dis, "m"),
    DREF_FIELD(flt_gear_struct, tire_net_thrust, "N"),
    DREF_FIELD(flt_gear_struct, tire_net_power, "W"),
    DREF_FIELD(flt_gear_struct, tire_omega, "rad/s"),
    DREF_FIELD(flt_gear_struct, tire_rot_deg, "degrees"),
    DREF_FIELD(flt_gear_struct, term_omega, "rad/s"),
    DREF_FIELD(flt_gear_struct, tire_steer, "degrees"),
    DREF_FIELD(flt_gear_struct, gear_psi, "degrees"),
    DREF_FIELD(flt_gear_struct, gear_the, "degrees"),
    DREF_FIELD(flt_gear_struct, gear_phi, "degrees"),
};
#undef DREF_FIELD

// The unit of the field holding byte `off` of a record, or "-".
template <size_t N>
std::string dref_field_unit(const dref_field_unit_struct (&fields)[N], size_t off) {
  // A field at offset 8 with size 12 owns bytes 8 to 19: byte 16 matches it and byte 20 does not.
  for (const dref_field_unit_struct& f : fields)
    if (off >= f.offset && off < f.offset + f.size) return f.unit;
  // Reached for padding or for a field the table does not list. The caller hands the "-" on, so
  // the next source can be tried.
  return "-";
}

// The unit of a row over a field of an element of `v` at `a`; false when `a` is not in `v`.
template <class T, size_t N>
bool dref_element_unit(const std::vector<T>& v, const char* a,
                       const dref_field_unit_struct (&fields)[N], std::string* unit) {
  // An empty vector has no elements to point into, and its data() may be null, so it is left out
  // before any address is worked out.
  if (v.empty()) return false;
  const char* first = reinterpret_cast<const char*>(v.data());
  const char* last = first + v.size() * sizeof(T);
  // Past this test the address lies in some element, and the remainder by the element size drops
  // the element's index. With elements of 100 bytes, byte 230 of the vector is byte 30 of the
  // third element.
  if (a < first || a >= last) return false;
  *unit = dref_field_unit(fields, size_t(a - first) % sizeof(T));
  // True means the address belongs to this vector, even when the field has no listed unit and
  // *unit was set to "-". The caller then stops, since no other vector can hold it.
  return true;
}

// The unit of a row over a flight-record field of any slot, or "-".
std::string dref_unit_of_flight_field(const void* at) {
  // Looks through each slot's plain part first and then its three vectors. It compares against the
  // vectors' present storage, so it must run while they are still the ones the tables' addresses
  // were taken from.
  const char* a = static_cast<const char*>(at);
  for (int p = 0; p < ACF_SLOTS; ++p) {
    // Binding to the plain type gives the address its offsets count from, wherever that part sits
    // inside the slot.
    const flt_plain_struct& plain = flt[p];
    const char* base = reinterpret_cast<const char*>(&plain);
    if (a >= base && a < base + sizeof(flt_plain_struct))
      return dref_field_unit(kDrefFlightFields, size_t(a - base));
    std::string unit;
    // The first vector that holds the address fills in the unit and ends the chain, so the later
    // ones are not searched.
    if (dref_element_unit(flt[p].engn, a, kDrefEngineFields, &unit) ||
        dref_element_unit(flt[p].wing, a, kDrefSurfaceFields, &unit) ||
        dref_element_unit(flt[p].gear, a, kDrefGearFields, &unit))
      return unit;
  }
  return "-";
}

// Custom rows put nothing in g_dref_address, so their unit can come only from dref_unit_of: a
// note, a settings row or a suffix. A custom row that none of these covers is listed with "-".
void dref_add_custom(std::vector<datagen_dref_struct>* out, const AVCustomDataItem* rows, int type) {
  for (const AVCustomDataItem* r = rows; r->name; ++r)
    out->push_back({r->name, type, 1, r->write != 0, "", ""});
}
// As with the single custom values, no address is kept. The length is the count given in the row.
void dref_add_custom_array(std::vector<datagen_dref_struct>* out, const AVCustomArrayDataItem* rows,
                      int type) {
  for (const AVCustomArrayDataItem* r = rows; r->name; ++r)
    out->push_back({r->name, type, r->count, r->write != 0, "", ""});
}

// Replaces the characters that would split a line or a field with spaces, so each row stays one
// line of six fields. A name or unit that did contain one would read back changed, and the
// verifier would report the difference.
std::string dref_field_text(const std::string& s) {
  std::string t = s;
  for (char& c : t)
    if (c == '\t' || c == '\n' || c == '\r') c = ' ';
  return t;
}

}  // namespace

// The path uses colons and no root. The functions below that open the file take the path from its
// table entry and pass it through DATAGEN_tree_path first.
std::string DATAGEN_dataref_list_path() { return "Resources:plugins:include:datarefs.txt"; }

// Gathers the rows of all the tables, then gives each a unit and a meaning. Both the writer and
// the verifier call it, so they compare like with like. It changes global state on the way: it
// sizes empty slots, binds the plug-in hooks and fills g_dref_address.
std::vector<datagen_dref_struct> DATAGEN_datarefs() {
  // The tables serve the user's aircraft records and the settings through the simulator's hook;
  // rows over an element of a record vector take their length (and their setters) from the
  // sized vector, so both are made as the simulator makes them before the tables are first read.
  // Every slot, not only the user's: the other aircraft's rows take their lengths from their own
  // slots, which the simulator has all sized by then.
  for (int p = 0; p < ACF_SLOTS; ++p) {
    // An empty engine or gear vector marks a slot not yet made. A slot that already has them is
    // left as it is, so a second call does not reset the records.
    if (veh[p].engn.empty() || veh[p].gear.empty()) clear_acf(p);
    if (flt[p].engn.empty() || flt[p].gear.empty()) clear_flt(p);
  }
  AVIORNA_bind_plugin_hooks();
  std::vector<datagen_dref_struct> out;
  // The order of these calls is the order of lines in the file, as nothing sorts the rows
  // afterwards. The type passed must fit the table, because it is the only source of the type
  // column.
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
  // Worked out once, outside the loop, because it walks all the data sets twice. The loop then
  // only looks addresses up in it.
  const std::map<const void*, std::string> set_units = dref_units_from_data_sets();
  for (datagen_dref_struct& d : out) {
    d.unit = dref_unit_of(d.name);
    // The address is consulted only when the name gave no unit. A row ending in "_ft" stays in
    // feet whatever the records say about its variable.
    if (d.unit == "-") {
      // Uses find, not the index operator, so that custom rows do not gain a null address by being
      // looked up.
      const auto at = g_dref_address.find(d.name);
      if (at != g_dref_address.end()) {
        // This match is on the exact address, so it helps only a row whose first element is the
        // very variable a column shows. The two lookups after it accept an address anywhere inside
        // a field.
        const auto unit = set_units.find(at->second);
        if (unit != set_units.end()) d.unit = unit->second;
        // Each further source is asked only while the unit is still "-", so the order of these
        // lines is the order of precedence.
        if (d.unit == "-") d.unit = dref_unit_of_flight_field(at->second);
        if (d.unit == "-") d.unit = dref_unit_of_record_span(at->second);
      }
    }
    d.meaning = dref_meaning_of(d.name);
  }
  return out;
}

// Turns rows into the file's text without reading any other state, so equal rows give equal bytes.
// The heading lines start with '#', which is what makes the reader skip them.
std::string DATAGEN_dataref_list_text(const std::vector<datagen_dref_struct>& drefs) {
  std::string t =
      "# The datarefs of Aviorna, one a line, fields split by tabs:\n"
      "# name, type (int, float, double, float_array, int_array, bytes), length (1 for a value,\n"
      "# elements of an array, bytes of bytes), writable (yes/no), unit (- for none), meaning.\n"
      "# A double also reads and writes as a float. Writes to a read-only dataref are refused.\n";
  // The order of the fields must match the indexes f[0] to f[5] in DATAGEN_read_dataref_list. A
  // read-only array of eight floats, for instance, gives "float_array", "8" and "no" as its
  // second, third and fourth fields.
  for (const datagen_dref_struct& d : drefs)
    t += dref_field_text(d.name) + "\t" + dref_type_name(d.type) + "\t" + std::to_string(d.length) + "\t" +
         (d.writable ? "yes" : "no") + "\t" + dref_field_text(d.unit) + "\t" + dref_field_text(d.meaning) +
         "\n";
  return t;
}

// Parses the list's text and adds a message to *faults for each thing wrong, carrying on to the
// end rather than stopping at the first. faults must point to a vector, and what it already holds
// is kept.
std::vector<datagen_dref_struct> DATAGEN_read_dataref_list(const std::string& text,
                                                           std::vector<std::string>* faults) {
  std::vector<datagen_dref_struct> out;
  std::istringstream in(text);
  std::string line;
  // Counts comment and blank lines too, so the number in a message is the line's place in the
  // file.
  for (int number = 1; std::getline(in, line); ++number) {
    if (line.empty() || line[0] == '#') continue;
    std::vector<std::string> f;
    // Splits at each tab and keeps empty fields: "a", tab, tab, "b" gives three fields, and a tab
    // at the end of a line gives an empty last one. Missing values thus show up as empty and do
    // not shift the fields after them.
    for (size_t at = 0;;) {
      const size_t tab = line.find('\t', at);
      f.push_back(line.substr(at, tab == std::string::npos ? std::string::npos : tab - at));
      if (tab == std::string::npos) break;
      at = tab + 1;
    }
    const std::string where = "line " + std::to_string(number) + ": ";
    // The code below indexes six fields, so a line with another count is reported and dropped. Its
    // dataref will then be reported as missing by the verifier too.
    if (f.size() != 6) {
      faults->push_back(where + std::to_string(f.size()) + " fields, not 6");
      continue;
    }
    // Type and length start at 0, and a type still 0 after the loop below means the word was
    // unknown. This relies on no type constant being 0.
    datagen_dref_struct d{f[0], 0, 0, f[3] == "yes", f[4], f[5]};
    // Finds the constant by comparing with the writer's own words, so there is no second table of
    // names to keep in step.
    for (int type : {AVPI_TYPE_INT, AVPI_TYPE_FLOAT, AVPI_TYPE_FLOAT_DOUBLE, AVPI_TYPE_FLOAT_ARRAY,
                     AVPI_TYPE_INT_ARRAY, AVPI_TYPE_BYTES})
      if (f[1] == dref_type_name(type)) d.type = type;
    // strtol leaves end at the first character it did not use. For "12x" that is the 'x', which
    // the check below reports.
    char* end = nullptr;
    const long length = std::strtol(f[2].c_str(), &end, 10);
    d.length = int(length);
    if (d.name.rfind("sim/", 0) != 0) faults->push_back(where + "name " + d.name);
    if (d.type == 0) faults->push_back(where + "type " + f[1]);
    // The empty field needs its own test, because there end also stands at the closing null. A
    // number too large for long comes back as the largest long and fails the upper limit. The test
    // uses the long value, not the int already stored in d.length.
    if (f[2].empty() || *end != '\0' || length < 0 || length > 1000000)
      faults->push_back(where + "length " + f[2]);
    if (f[3] != "yes" && f[3] != "no") faults->push_back(where + "writable " + f[3]);
    // A value without a unit must say "-". An empty field counts as a fault.
    if (d.unit.empty() || d.meaning.empty()) faults->push_back(where + "no unit or meaning");
    // The row is kept even when it had faults, so the verifier can still match its name and does
    // not also call it missing.
    out.push_back(d);
  }
  return out;
}

// Writes the list at its place in the tree, replacing an older one. An empty result means success,
// and other text is the fault.
std::string DATAGEN_make_dataref_list(const std::string& tree, const datagen_file_struct& file) {
  const std::string path = DATAGEN_tree_path(tree, file.path);
  std::error_code ec;
  // The error code is not looked at here. If the folder could not be made, opening the file fails
  // and the last line reports it.
  std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
  // The whole text is built before the file is opened, since opening it with trunc empties an
  // existing list.
  const std::string bytes = DATAGEN_dataref_list_text(DATAGEN_datarefs());
  // Binary mode keeps each '\n' a single byte, so the file is the same on every platform.
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), std::streamsize(bytes.size()));
  // Closing flushes the buffered bytes and marks the stream as failed if that goes wrong. It must
  // come before the test below, or a full disk could go unnoticed.
  out.close();
  return out ? "" : "cannot write";
}

// Checks the file against the live tables in both directions and adds its findings to *faults,
// each starting with the file's path. Type, length, writability and unit are compared with the
// tables, while the meaning only has to be non-empty.
void DATAGEN_verify_dataref_list(const std::string& tree, const datagen_file_struct& file,
                                 std::vector<std::string>* faults) {
  std::ifstream in(DATAGEN_tree_path(tree, file.path), std::ios::binary);
  // Stops after this one fault, because going on would report each registered dataref as missing.
  if (!in) {
    faults->push_back(file.path + ": cannot be read");
    return;
  }
  // The extra parentheses around the first argument keep the line from being parsed as a function
  // declaration.
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::vector<std::string> line_faults;
  // The map below holds pointers into this vector, so it must outlive the map and must not grow or
  // change.
  const std::vector<datagen_dref_struct> read = DATAGEN_read_dataref_list(text, &line_faults);
  for (const std::string& f : line_faults) faults->push_back(file.path + ": " + f);

  // Every registered dataref once, as the tables serve it, and nothing else.
  std::map<std::string, const datagen_dref_struct*> listed;
  // emplace leaves the first row in place when a name comes again, so the repeat is reported and
  // the first row is the one compared.
  for (const datagen_dref_struct& d : read)
    if (!listed.emplace(d.name, &d).second) faults->push_back(file.path + ": " + d.name + " twice");
  for (const datagen_dref_struct& want : DATAGEN_datarefs()) {
    const auto it = listed.find(want.name);
    if (it == listed.end()) {
      faults->push_back(file.path + ": " + want.name + " missing");
      continue;
    }
    const datagen_dref_struct& got = *it->second;
    // The three properties share one message that shows what the file says. A type word that was
    // not recognised appears there as an empty string.
    if (got.type != want.type || got.length != want.length || got.writable != want.writable)
      faults->push_back(file.path + ": " + want.name + " listed as " + dref_type_name(got.type) + " " +
                        std::to_string(got.length) + (got.writable ? " writable" : " read-only"));
    if (got.unit != want.unit)
      faults->push_back(file.path + ": " + want.name + " listed in " + got.unit + ", not " + want.unit);
    // Taking matched names out leaves only the surplus ones for the last loop. If the file lists
    // A, B and C while the tables hold A, B and D, then D is reported missing and C is left over.
    // This relies on the tables registering each name once: a second row of the same name would
    // find nothing here.
    listed.erase(it);
  }
  // Whatever remains was in the file but not in the tables. The map is ordered, so these messages
  // come out sorted by name.
  for (const auto& extra : listed)
    faults->push_back(file.path + ": " + extra.first + " is no dataref of the simulator");
}
