#include "flightmodel/world/logbook.h"

#include <cmath>
#include <cstring>
#include <iomanip>
#include <istream>
#include <sstream>
#include <vector>

#include "core/acf_struct.h"
#include "core/alert.h"
#include "core/file_io.h"
#include "core/hl_types.h"
#include "core/msc_struct.h"
#include "core/nav_data_struct.h"
#include "core/scan.h"
#include "core/util.h"
#include "platform/clock.h"
#include "platform/files.h"

namespace {

constexpr int LGB_FILE_VERSION = 1;
constexpr float LGB_NEW_FLIGHT_HOURS = 0.05f;  // a flight up to 3 minutes is taken again
constexpr int LGB_DATE_MAX = 999999;           // YYMMDD in six columns
const char* const LGB_DEFAULT_FILE = "Aviorna Pilot.txt";
const char* const LGB_DAMAGED_SUFFIX = ".damaged";

// Files read damaged in this run, as the files a save of them would replace (case resolved, links
// followed); each is renamed aside before it is first replaced.
std::vector<std::string> lgb_damaged;

// The entry this run started for its current flight, -1 when none: only that one may be taken
// again by the next flight. An entry read from the file is a flight logged in an earlier run (or
// another pilot's), however short, and the next flight goes after it.
int lgb_own_entry = -1;

void lgb_too_many_alert(const char* first_line) {
  __MACIBM_alert(0, first_line, "Throw away your logbook file in your logbook folder!",
                 "Or, if you want to keep a record of your flights, rename it to the dates it was "
                 "in use or something like that.",
                 "That way, you can keep your old logbook saved and Aviorna will start a new one, "
                 "just like pilots save old logbooks.",
                 ALERT_WARN, "logbook", __LINE__);
}

// Identifiers and tail numbers are read back as words: an empty one would swallow the next field
// and a separator inside one would split it.
std::string lgb_word_field(const char* field, size_t size) {
  std::string word = field_text(field, size);
  if (word.empty()) return "-";
  for (char& c : word)
    if (c == ' ' || c == '\t' || c == ',' || c == '\r' || c == '\n') c = '_';
  return word;
}

// The aircraft name runs to the line end, so only a line end inside it would break the file.
std::string lgb_line_field(const char* field, size_t size) {
  std::string line = field_text(field, size);
  for (char& c : line)
    if (c == '\r' || c == '\n') c = '_';
  return line;
}

// A time that is not a number would make the whole file unreadable from that entry on.
float lgb_hours(float h) { return std::isfinite(h) ? h : 0.0f; }

// The save lowers a three-letter extension (ouf_open); the damaged file is compared with the
// file the save will replace.
std::string lgb_save_target(std::string path) {
  const size_t n = path.size();
  if (n >= 4 && path[n - 4] == '.' && path.find('/', n - 3) == std::string::npos)
    for (size_t i = n - 3; i < n; ++i)
      if (path[i] >= 'A' && path[i] <= 'Z') path[i] = static_cast<char>(path[i] + 32);
  return PLAT_save_target(path);
}

// Moves a damaged file aside before the save replaces it. False when it is still in the way.
bool lgb_keep_damaged(const std::string& path) {
  const std::string target = lgb_save_target(path);
  for (size_t i = 0; i < lgb_damaged.size(); ++i) {
    const std::string damaged = lgb_damaged[i];
    if (damaged != target) continue;
    // Gone already (moved or thrown away by the user): nothing left to keep.
    if (PLAT_file_exists(damaged) && !PLAT_rename_file(damaged, damaged + LGB_DAMAGED_SUFFIX))
      return false;
    lgb_damaged.erase(lgb_damaged.begin() + static_cast<long>(i));
    return true;
  }
  return true;
}

void lgb_mark_damaged(const std::string& path) {
  const std::string on_disk = lgb_save_target(path);
  for (const std::string& d : lgb_damaged)
    if (d == on_disk) return;
  lgb_damaged.push_back(on_disk);
}

struct lgb_entry_struct {
  int date = 0;
  char depa[MSC_APT_ID_CHARS] = {};
  char dest[MSC_APT_ID_CHARS] = {};
  int numb_land = 0;
  float flit = 0, nigt = 0, inst = 0, xcnt = 0;
  char tail[MSC_LOG_TAIL_CHARS] = {};
  char acft[MSC_LOG_ACFT_CHARS] = {};
};

// A word field: at most dim - 1 characters, the rest of the word consumed; a lone "-" is empty.
bool lgb_read_word(std::istream& in, char* field, int dim) {
  if (!wrd_scan(in, field, dim, 0)) return false;
  if (!std::strcmp(field, "-")) field[0] = 0;
  return true;
}

// The fields after the entry marker. False when the entry is not whole: the file ends or holds
// something else inside it, or its name runs into the end of the data without a line end.
bool lgb_read_entry(std::istream& in, lgb_entry_struct* e) {
  if (!(in >> e->date)) return false;
  if (!lgb_read_word(in, e->depa, MSC_APT_ID_CHARS)) return false;
  if (!lgb_read_word(in, e->dest, MSC_APT_ID_CHARS)) return false;
  if (!(in >> e->numb_land >> e->flit >> e->nigt >> e->inst >> e->xcnt)) return false;
  if (!lgb_read_word(in, e->tail, MSC_LOG_TAIL_CHARS)) return false;
  str_scan(in, 0, e->acft, MSC_LOG_ACFT_CHARS, 0);
  return !in.fail();
}

void lgb_store_entry(int i, const lgb_entry_struct& e) {
  msc.log_date[i] = e.date;
  std::memcpy(msc.log_depa[i], e.depa, sizeof e.depa);
  std::memcpy(msc.log_dest[i], e.dest, sizeof e.dest);
  msc.log_numb_land[i] = e.numb_land;
  msc.log_flit_time[i] = e.flit;
  msc.log_nigt_time[i] = e.nigt;
  msc.log_inst_time[i] = e.inst;
  msc.log_xcnt_time[i] = e.xcnt;
  std::memcpy(msc.log_tail[i], e.tail, sizeof e.tail);
  std::memcpy(msc.log_acft[i], e.acft, sizeof e.acft);
}

void lgb_clear_entries() {
  std::memset(msc.log_date, 0, sizeof msc.log_date);
  std::memset(msc.log_tail, 0, sizeof msc.log_tail);
  std::memset(msc.log_acft, 0, sizeof msc.log_acft);
  std::memset(msc.log_depa, 0, sizeof msc.log_depa);
  std::memset(msc.log_dest, 0, sizeof msc.log_dest);
  std::memset(msc.log_numb_land, 0, sizeof msc.log_numb_land);
  std::memset(msc.log_flit_time, 0, sizeof msc.log_flit_time);
  std::memset(msc.log_nigt_time, 0, sizeof msc.log_nigt_time);
  std::memset(msc.log_inst_time, 0, sizeof msc.log_inst_time);
  std::memset(msc.log_xcnt_time, 0, sizeof msc.log_xcnt_time);
}

}  // namespace

std::string logbook_file_name(const std::string& pilot) {
  if (pilot.empty() || pilot == "." || pilot == "..") return LGB_DEFAULT_FILE;
  std::string name = pilot;
  for (char& c : name)
    if (c == ':' || c == '/' || c == '\\') c = '_';
  return name;
}

std::string logbook_file_path() {
  std::string path = log_path + logbook_file_name(field_text(msc.log_pilot, sizeof msc.log_pilot));
  set_dir_chars(&path);
  return path;
}

void logbook_entry() {
  const plat_calendar_struct now = PLAT_calendar(false);
  const int date = (now.year - 2000) * 10000 + now.month * 100 + now.day;

  int i = intlim(msc.log_index, -1, MSC_LOG_ENTRIES - 1);
  const bool take_again =
      i >= 0 && i == lgb_own_entry && msc.log_flit_time[i] <= LGB_NEW_FLIGHT_HOURS;
  if (!take_again) i = intlim(i + 1, 0, MSC_LOG_ENTRIES - 1);
  msc.log_index = i;
  lgb_own_entry = i;
  if (i > MSC_LOG_ENTRIES - 2)
    lgb_too_many_alert("Too many logbook entries! (Aviorna allows 5000.)");

  msc.log_date[i] = date;
  C_to_C(veh[0].tailnum, msc.log_tail[i], sizeof msc.log_tail[i]);
  std::string acft = field_text(veh[0].name, sizeof veh[0].name);
  acft.resize(acft.size() > 4 ? acft.size() - 4 : 0);  // the file extension
  C_to_C(acft.c_str(), msc.log_acft[i], sizeof msc.log_acft[i]);
  // No airport in the region (-1), or an index left from another planet's list: no identifier.
  std::string apt;
  if (msc.loc_apt_wrl >= 0 && static_cast<size_t>(msc.loc_apt_wrl) < vec_apt.size()) {
    const vec_apt_struct& a = vec_apt[static_cast<size_t>(msc.loc_apt_wrl)];
    apt = field_text(a.apt_id, sizeof a.apt_id);
  }
  C_to_C(apt.c_str(), msc.log_depa[i], sizeof msc.log_depa[i]);
  C_to_C(apt.c_str(), msc.log_dest[i], sizeof msc.log_dest[i]);
  msc.log_numb_land[i] = 0;
  msc.log_flit_time[i] = 0;
  msc.log_nigt_time[i] = 0;
  msc.log_inst_time[i] = 0;
  msc.log_xcnt_time[i] = 0;
}

void logbook_clear() {
  lgb_clear_entries();
  msc.log_index = -1;
  lgb_own_entry = -1;
  logbook_entry();
}

void logbook_write() {
  const std::string path = logbook_file_path();
  if (!lgb_keep_damaged(path)) {
    OUF_save_alert(path);
    return;
  }
  // Built apart from the shared output stream, so its number format stays as other writers set it.
  std::ostringstream body;
  body << std::fixed;
  const int last = intlim(msc.log_index, -1, MSC_LOG_ENTRIES - 1);
  for (int i = 0; i <= last; ++i) {
    const char* const sep = "  ";
    body << "2 " << sep << std::setw(6) << intlim(msc.log_date[i], 0, LGB_DATE_MAX) << sep;
    body << std::setw(6) << lgb_word_field(msc.log_depa[i], MSC_APT_ID_CHARS) << sep;
    body << std::setw(6) << lgb_word_field(msc.log_dest[i], MSC_APT_ID_CHARS) << sep;
    body << std::setw(2) << msc.log_numb_land[i] << sep << std::setprecision(1);
    for (float h : {msc.log_flit_time[i], msc.log_nigt_time[i], msc.log_inst_time[i],
                    msc.log_xcnt_time[i]})
      body << std::setw(4) << lgb_hours(h) << sep;
    body << std::setw(6) << lgb_word_field(msc.log_tail[i], MSC_LOG_TAIL_CHARS) << sep;
    body << lgb_line_field(msc.log_acft[i], MSC_LOG_ACFT_CHARS) << "\n";
  }
  body << "99\n";
  if (!ouf_open(path, FTYPE_ANY, LGB_FILE_VERSION)) return;
  ouf << body.str();
  ouf_close();
}

void logbook_read() {
  msc.log_index = -1;
  lgb_own_entry = -1;
  const std::string path = logbook_file_path();
  // No file yet is a new pilot's empty logbook; a folder of that name is no logbook either, and
  // the save to it will say so.
  if (!PLAT_file_exists(path) || PLAT_folder_exists(path)) return;

  std::istream& in = inf[inf_use];
  bool damaged = !inf_open(path, FTYPE_ANY, LGB_FILE_VERSION, 0);
  while (!damaged) {
    int marker = 0;
    if (!(in >> marker) || (marker != 2 && marker != 99)) {
      damaged = true;
      break;
    }
    if (marker == 99) break;
    lgb_entry_struct e;
    if (!lgb_read_entry(in, &e)) {
      damaged = true;
      break;
    }
    msc.log_index = intlim(msc.log_index + 1, 0, MSC_LOG_ENTRIES - 1);
    lgb_store_entry(msc.log_index, e);
  }
  inf[inf_use].close();

  if (msc.log_index > MSC_LOG_ENTRIES - 2)
    lgb_too_many_alert("Too many logbook entries! (Aviorna allows 5000).");
  if (damaged) {
    lgb_mark_damaged(path);
    __MACIBM_alert(0, "The logbook file below is damaged or of another version:", path,
                   "The flights read before the damage are kept.",
                   std::string("The file stays beside the next saved logbook, named with \"") +
                       LGB_DAMAGED_SUFFIX + "\" added.",
                   ALERT_WARN, "logbook", __LINE__);
  }
}

void LOGBOOK_reset_state() {
  lgb_damaged.clear();
  lgb_own_entry = -1;
}
