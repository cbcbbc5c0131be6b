// The file browser's model: listing, start folders, drop-down, recorder-file peek, decisions.
#include "core/opensave.h"

#include <algorithm>
#include <istream>

#include "core/alert.h"
#include "core/file_io.h"
#include "core/hl_consts.h"
#include "core/hl_types.h"
#include "core/opensave_internal.h"
#include "core/win_ids.h"
#include "platform/files.h"

namespace {

// Extensions by code, as the names end in upper case.
struct ext_code_struct {
  const char* ext;
  int code;
};
constexpr ext_code_struct EXT_CODES[] = {
    {".AFL", FTYPE_AFL}, {".WPN", FTYPE_WPN}, {".ACF", FTYPE_ACF}, {".OBJ", FTYPE_OBJ},
    {".SIT", FTYPE_SIT}, {".SMO", FTYPE_SMO}, {".TXT", FTYPE_TXT}, {".FMS", FTYPE_FMS},
    {".TRA", FTYPE_TRA}, {".CAR", FTYPE_CAR}, {".SPA", FTYPE_SPA}, {".REG", FTYPE_REG},
    {".WAV", FTYPE_WAV}, {".BMP", FTYPE_IMG}, {".PNG", FTYPE_IMG}, {".ENV", FTYPE_ENV},
    {".FDR", FTYPE_FDR},
};

// The panel backgrounds below the bitmap folder: not instrument art.
const char* const PANEL_FOLDER = "cockpit:-PANELS-:";

char ascii_upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

bool starts_with_nocase(const std::string& s, const std::string& prefix) {
  if (s.size() < prefix.size()) return false;
  for (size_t i = 0; i < prefix.size(); ++i)
    if (ascii_upper(s[i]) != ascii_upper(prefix[i])) return false;
  return true;
}

// A suite path (':' separators) as a platform path. A path too long for the converter's buffer
// is left as it is (it then lists nothing) rather than ending the program.
std::string platform_folder(std::string path) {
  if (path.size() < static_cast<size_t>(TEXT_MAX)) set_dir_chars(&path);
  return path;
}

// An instrument layer image: "-1." to "-4." before a three-letter extension.
bool is_layer_image(const std::string& name) {
  const size_t n = name.size();
  if (n < 6) return false;
  return name[n - 6] == '-' && name[n - 5] >= '1' && name[n - 5] <= '4' && name[n - 4] == '.';
}

// The entry's g_file_type, or -1 when a listing of file_type leaves it out.
int classify(const std::string& name, bool is_folder, int file_type, bool in_panel_folder) {
  int type = is_folder ? OPENSAVE_FOLDER : 0;
  if (const int code = opensave_ext_code(name)) type = code;
  if (name.empty() || name[0] == '.') return -1;
  if (file_type == OPENSAVE_INSTRUMENT_ART) {
    if (in_panel_folder) return -1;
    if (type == OPENSAVE_FOLDER) return type;
    return type == FTYPE_IMG && !is_layer_image(name) ? type : -1;
  }
  if (type == OPENSAVE_FOLDER || type == file_type || file_type == FTYPE_ANY) return type;
  return -1;
}

bool wrk_in_panel_folder(int file_type) {
  if (file_type != OPENSAVE_INSTRUMENT_ART) return false;
  return starts_with_nocase(wrk_path, platform_folder(bmp_path + PANEL_FOLDER));
}

int g_listed = 0;  // entries of the last listing, cleared by the next

struct entry_struct {
  std::string name;
  bool is_folder;
  int type;
};

// ---- the recorder-file peek -------------------------------------------------------------------

bool is_separator(int c) { return c == '\r' || c == '\n' || c == '\t' || c == ' ' || c == ','; }
bool is_line_end(int c) { return c == '\r' || c == '\n'; }

// A record's four-letter key as the recorder reader takes it: separators before and inside it
// are skipped, and the key ends once it holds four letters. False at the end of the file.
bool read_key(std::istream& in, std::string* key) {
  key->clear();
  for (;;) {
    const int c = in.get();
    if (c == std::char_traits<char>::eof()) return false;
    const bool full = key->size() == 3;
    if (!is_separator(c)) key->push_back(static_cast<char>(c));
    if (full) return true;
  }
}

// The rest of a "COMM" record: leading blanks dropped, up to a comma or the line end.
std::string read_comment(std::istream& in) {
  std::string text;
  for (;;) {
    const int c = in.get();
    if (c == std::char_traits<char>::eof() || is_line_end(c) || c == ',') break;
    if (text.empty() && (c == ' ' || c == '\t')) continue;
    if (text.size() < static_cast<size_t>(OPENSAVE_COMMENT_MAX))
      text.push_back(static_cast<char>(c));
  }
  return text;
}

bool skip_line(std::istream& in) {
  for (;;) {
    const int c = in.get();
    if (c == std::char_traits<char>::eof()) return false;
    if (is_line_end(c)) return true;
  }
}

bool key_is_comm(const std::string& key) {
  if (key.size() != 4) return false;
  const char want[] = "COMM";
  for (int i = 0; i < 4; ++i)
    if (ascii_upper(key[i]) != want[i]) return false;
  return true;
}

std::string g_fdr_path;
std::string g_comment;

}  // namespace

// ---- the listing -------------------------------------------------------------------------------

int opensave_ext_code(const std::string& name) {
  if (name.size() < 4) return 0;
  char ext[5];
  for (int i = 0; i < 4; ++i) ext[i] = ascii_upper(name[name.size() - 4 + i]);
  ext[4] = 0;
  for (const ext_code_struct& e : EXT_CODES)
    if (std::char_traits<char>::compare(ext, e.ext, 4) == 0) return e.code;
  return 0;
}

int opensave_takeit(int n_ret, int file_type) {
  if (n_ret < 0 || n_ret >= FILE_LIST_MAX) return 0;
  const int type = classify(g_file[n_ret], g_file_type[n_ret] == OPENSAVE_FOLDER, file_type,
                            wrk_in_panel_folder(file_type));
  if (type < 0) return 0;
  g_file_type[n_ret] = type;
  return 1;
}

int opensave_getitems(int file_type) {
  std::vector<plat_dir_entry_struct> found;
  std::vector<entry_struct> taken;
  if (!wrk_path.empty() && PLAT_list_folder(wrk_path, &found)) {
    const bool in_panel = wrk_in_panel_folder(file_type);
    taken.reserve(found.size());
    for (plat_dir_entry_struct& e : found) {
      const int type = classify(e.name, e.is_folder, file_type, in_panel);
      if (type >= 0) taken.push_back({std::move(e.name), e.is_folder, type});
    }
  }
  // The cap keeps the first names in byte order, so what is listed does not depend on the order
  // in which the file system returns entries.
  const size_t count = std::min(taken.size(), static_cast<size_t>(FILE_LIST_MAX));
  auto by_name = [](const entry_struct& a, const entry_struct& b) { return a.name < b.name; };
  if (count < taken.size())
    std::partial_sort(taken.begin(), taken.begin() + count, taken.end(), by_name);
  else
    std::sort(taken.begin(), taken.end(), by_name);

  for (size_t i = 0; i < count; ++i) {
    entry_struct& e = taken[i];
    g_path[i].assign(wrk_path).append(e.name);
    if (e.is_folder) g_path[i].push_back('/');
    g_file[i] = std::move(e.name);
    g_file_type[i] = e.type;
  }
  for (int i = static_cast<int>(count); i < g_listed; ++i) {
    g_file[i].clear();
    g_path[i].clear();
    g_file_type[i] = 0;
  }
  g_listed = static_cast<int>(count);
  return g_listed;
}

// ---- start folders -----------------------------------------------------------------------------

std::string opensave_start_folder(int file_type) {
  const std::string* start = nullptr;
  switch (file_type) {
    case FTYPE_ACF: start = &acf_path; break;
    case FTYPE_SIT: start = &sit_path; break;
    case FTYPE_SMO: start = &mov_path; break;
    case FTYPE_TXT: start = &log_path; break;
    case FTYPE_FMS: start = &fms_path; break;
    case FTYPE_TRA: start = &tra_path; break;
    case FTYPE_CAR: start = &car_path; break;
    case FTYPE_SPA: start = &spa_path; break;
    case FTYPE_REG: start = &reg_path; break;
    default: return wrk_path;
  }
  return platform_folder(*start);
}

// ---- the drop-down and the folder staircase ----------------------------------------------------

std::string opensave_shown_name(const std::string& name) {
  std::string shown = name;
  for (char& c : shown) {
    if (c == '-') c = ' ';
    if (c == '|') c = '!';
  }
  return shown;
}

void opensave_dropdown(int file_type, int count, opensave_dropdown_struct* d) {
  d->C_list = std::string(OPENSAVE_TOP_ITEM) + "-";
  d->pop_wrk_path.assign(1, app_path);
  d->staircase.clear();
  auto room = [&] { return d->pop_wrk_path.size() < static_cast<size_t>(OPENSAVE_DROPDOWN_ITEMS); };

  if (file_type != FTYPE_FDR && wrk_path.size() > app_path.size() &&
      wrk_path.compare(0, app_path.size(), app_path) == 0) {
    // Folder names may hold any character but '/', so only '/' separates levels.
    size_t pos = app_path.size();
    int n = 0;
    while (pos < wrk_path.size() && room()) {
      size_t end = wrk_path.find('/', pos);
      if (end == std::string::npos) end = wrk_path.size();
      if (end > pos) {
        ++n;
        const std::string shown = opensave_shown_name(wrk_path.substr(pos, end - pos));
        d->staircase.push_back({shown, 20.0f + 10.0f * static_cast<float>(n),
                                415.0f - 10.0f * static_cast<float>(n)});
        d->C_list.append(shown).push_back('-');
        d->pop_wrk_path.push_back(wrk_path.substr(0, end + 1));
      }
      pos = end + 1;
    }
  }

  for (int i = 0; i < count && i < FILE_LIST_MAX && room(); ++i) {
    if (g_file_type[i] != OPENSAVE_FOLDER) continue;
    if (d->C_list.size() + g_file[i].size() + 1 >= static_cast<size_t>(OPENSAVE_DROPDOWN_TEXT))
      break;
    d->C_list.append(opensave_shown_name(g_file[i])).push_back('-');
    d->pop_wrk_path.push_back(g_path[i]);
  }
  d->C_list.pop_back();
}

int opensave_dropdown_level(const opensave_dropdown_struct& d, int level) {
  const int items = static_cast<int>(d.pop_wrk_path.size());
  level = std::clamp(level, 0, items - 1);
  for (int i = 0; i < items; ++i)
    if (d.pop_wrk_path[i] == wrk_path) level = i;
  return level;
}

// ---- the flight-data-recorder peek -------------------------------------------------------------

std::string opensave_fdr_peek(const std::string& path) {
  plat_ifstream_class in(path);
  if (!in.is_open()) return OPENSAVE_NOT_FDR;
  const int letter = in.get();
  if (letter != 'I' && letter != 'A') return OPENSAVE_NOT_FDR;
  in.get();  // the rest of the letter's line
  // The version line is no record: read as one, its number would merge with the next line's key
  // and hide a description that follows it.
  if (!skip_line(in)) return std::string();

  std::string key;
  while (read_key(in, &key)) {
    if (in.get() == std::char_traits<char>::eof()) break;  // the key's separator
    if (key_is_comm(key)) return read_comment(in);
    if (!skip_line(in)) break;
  }
  return std::string();
}

const std::string& opensave_fdr_comment(const std::string& path) {
  if (path != g_fdr_path) {
    g_fdr_path = path;
    g_comment = path.empty() ? std::string() : opensave_fdr_peek(path);
  }
  return g_comment;
}

// ---- a chosen file that cannot be used ---------------------------------------------------------

void opensave_report_file_fault(const std::string& line1, const std::string& line2,
                                const std::string& line3, const std::string& line4,
                                int close_to) {
  if (xer.is_open()) {
    xer << line1;
    for (const std::string* l : {&line2, &line3, &line4})
      if (!l->empty()) xer << " " << *l;
    xer << "\n";
    xer.flush();
  }
  __MACIBM_alert(close_to, line1, line2, line3, line4, ALERT_WARN, "opensave", __LINE__);
}

// ---- what a click or Enter does ----------------------------------------------------------------

bool opensave_name_usable(const std::string& name) {
  return !name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos;
}

std::string opensave_cut_name(const std::string& name) {
  if (name.size() <= static_cast<size_t>(OPENSAVE_SAVE_NAME_MAX)) return name;
  size_t cut = OPENSAVE_SAVE_NAME_MAX;
  // Step back over the continuation bytes of a character the cut would split.
  while (cut > 0 && (static_cast<unsigned char>(name[cut]) & 0xC0) == 0x80) --cut;
  return name.substr(0, cut);
}

std::string opensave_replaced_name(int file_type, const std::string& path) {
  auto existing_file = [](const std::string& p) {
    return PLAT_file_exists(p) && !PLAT_folder_exists(p);
  };
  auto name_of = [](const std::string& p) {
    const size_t slash = p.find_last_of('/');
    return slash == std::string::npos ? p : p.substr(slash + 1);
  };
  if (existing_file(path)) return name_of(path);
  if (file_type == FTYPE_ACF) {
    const std::string ext = path.size() >= 4 ? path.substr(path.size() - 4) : std::string();
    if (ext != ".acf" && ext != ".ACF" && existing_file(path + ".acf"))
      return name_of(path + ".acf");
  }
  return std::string();
}

std::string opensave_replace_question(const std::string& name) {
  return "Replace " + name + "?";
}

opensave_step_struct opensave_decide(int open_save, int count, int file_hil, bool list_clicked,
                                     bool enter, bool dropdown_chosen,
                                     const std::string& dropdown_folder,
                                     const std::string& typed, int file_type) {
  opensave_step_struct step;
  if (dropdown_chosen) {
    step.action = OPENSAVE_GO_DROPDOWN;
    step.path = dropdown_folder;
    return step;
  }
  if (open_save == OPENSAVE_WIN_SAVE && enter) {
    // Enter saves the typed name or does nothing: a name that would make the path a folder, or
    // leave it, must not be handed to the caller as a file to write.
    if (opensave_name_usable(typed)) {
      step.file = typed;
      step.path = wrk_path + typed;
      step.replaces = opensave_replaced_name(file_type, step.path);
      step.action = step.replaces.empty() ? OPENSAVE_TAKE : OPENSAVE_ASK_REPLACE;
    }
    return step;
  }
  if (!(list_clicked || enter) || file_hil < 0 || file_hil >= count || file_hil >= FILE_LIST_MAX)
    return step;
  if (g_file_type[file_hil] == OPENSAVE_FOLDER) {
    step.action = OPENSAVE_ENTER;
    step.path = wrk_path + g_file[file_hil] + "/";
  } else if (open_save != OPENSAVE_WIN_SAVE) {
    step.action = OPENSAVE_TAKE;
    step.file = g_file[file_hil];
    step.path = g_path[file_hil];
  }
  return step;
}
