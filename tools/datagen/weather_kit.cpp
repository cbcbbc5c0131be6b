// The weather kit: "METAR.rwx", one report cycle of surface weather for the default airports, in
// the form the simulator downloads and the briefing tool reads, checked back through the
// programs' own report parser.
#include <cstring>
#include <fstream>
#include <iterator>
#include <unordered_map>

#include "core/con_struct.h"
#include "core/con_units.h"
#include "core/hl_types.h"
#include "core/metar.h"
#include "scenery/formats/io_apt_nav.h"
#include "tools/datagen/datagen.h"
#include "tools/datagen/file_table.h"

namespace {

// The cycle: every report of the file was issued at this time of the 15th.
constexpr const char* kCycleLine = "2008/06/15 17:50";
constexpr int kCycleSec = 17 * 3600 + 50 * 60;

struct dg_report_struct {
  const char* id;
  const char* groups;  // everything after the time group
};

// The default airport has the weather a briefing shows most of: two layers, haze under seven
// miles and a gusting wind; the others vary around it (calm, rain, metric visibility).
constexpr dg_report_struct kReports[] = {
    {"KSBD", "27012G18KT 4SM HZ SCT025 BKN080 24/08 A2992 RMK AO2"},
    {"SBW1", "24008KT 10SM FEW040 18/02 A2994"},
    {"SBH1", "25010KT 6SM HZ BKN030 23/09 A2991"},
    {"KEDW", "22015KT 9999 SCT060 26/M02 A2988"},
    {"CV02", "00000KT 10SM SKC 21/05 A2993"},
    {"CV03", "19004KT 7SM CLR 24/07 A2992"},
    {"CV01", "31018G26KT 2SM -RA BKN012 OVC030 14/12 A2978 RMK AO2"},
};

// A report line names its station by exactly four characters.
bool has_report_id(const vec_apt_struct& a) { return strnlen(a.apt_id, sizeof a.apt_id) == 4; }

const dg_report_struct* report_of(const vec_apt_struct& a) {
  for (const dg_report_struct& r : kReports)
    if (std::strncmp(r.id, a.apt_id, 4) == 0) return &r;
  return nullptr;
}

}  // namespace

std::string DATAGEN_weather_report_bytes() {
  std::string out;
  for (const vec_apt_struct& a : DATAGEN_airports(0)) {
    if (a.rwy.empty() || !has_report_id(a)) continue;
    const dg_report_struct* r = report_of(a);
    if (!r) continue;
    // A cycle file puts each report under the line of its issue time, with a blank line between.
    out += std::string(kCycleLine) + "\n" + r->id + " 151750Z " + r->groups + "\n\n";
  }
  return out;
}

std::string DATAGEN_make_weather_reports(const std::string& tree, const datagen_file_struct& file) {
  for (const vec_apt_struct& a : DATAGEN_airports(0))
    if (!a.rwy.empty() && has_report_id(a) && !report_of(a))
      return std::string("no weather report for ") + a.apt_id;
  std::ofstream out(DATAGEN_tree_path(tree, file.path), std::ios::binary | std::ios::trunc);
  const std::string bytes = DATAGEN_weather_report_bytes();
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  out.close();
  return out ? "" : "cannot write " + file.path;
}

void DATAGEN_verify_weather_reports(const std::string& tree, const datagen_file_struct& file,
                                    std::vector<std::string>* faults) {
  auto fault = [&](const std::string& what) { faults->push_back(file.path + ": " + what); };
  con_struct units{};
  CON_set_units(units);
  // The airports as the tools read the generated Earth file.
  std::ifstream in(DATAGEN_tree_path(tree, DATAGEN_folder_literal(&ear_path) + "apt.dat"), std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::vector<vec_apt_struct> apts;
  std::unordered_map<long, long> hash;
  std::string text;
  const apt_read_fault_struct f =
      IO_apt_read_bytes(reinterpret_cast<const unsigned char*>(bytes.data()),
                        static_cast<long>(bytes.size()), APT_IO_READ, false, units.fttomtrs, &apts,
                        &hash, &text);
  if (f.header || f.failed) return fault("the Earth airport file does not read");

  metar_sources_struct src;
  src.folder = DATAGEN_tree_path(tree, "");
  src.apt = &apts;
  src.con = &units;
  src.find_apt = [&hash](int32_t key) -> long {
    const auto it = hash.find(key);
    return it == hash.end() ? -1 : it->second;
  };
  bool ksbd = false;
  for (size_t i = 0; i < apts.size(); ++i) {
    const vec_apt_struct& a = apts[i];
    if (a.rwy.empty() || !has_report_id(a)) continue;
    float z_time = -1.0f, base[2], tops[2], vis = 0.0f, temp = 0.0f, dewp = 0.0f;
    float dir = -1.0f, spd = -1.0f, gust = 0.0f, baro = 0.0f;
    int type[2], obs_vis = 0, obs_den = 0;
    const int found = get_METAR_from(src, a.rwy[0].lat, a.rwy[0].lon, &z_time, type, base, tops,
                                     &vis, &obs_vis, &obs_den, &temp, &dewp, &dir, &spd, &gust,
                                     &baro);
    const std::string id(a.apt_id, 4);
    if (found != static_cast<int>(i)) {
      fault("no report of " + id + " at its first runway");
      continue;
    }
    if (static_cast<int>(z_time) != kCycleSec || !(vis > 0.0f) || !(baro > 25.0f) ||
        !(spd >= 0.0f))
      fault(id + "'s report lacks its time, visibility, wind or altimeter setting");
    ksbd = ksbd || id == "KSBD";
  }
  if (!ksbd) fault("no report of KSBD");
}
