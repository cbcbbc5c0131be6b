// The plug-in callbacks that need no GL, called as a plug-in calls them with arguments from the
// input: navaid searches and lookups over a small navigation set made in code, flight-plan edits
// with any index, reference, type, altitude and position, menus with any indexes and titles of any
// length, command keys and button lists, aircraft slots and paths, spoken and logged texts, the
// local frame and the font and texture tables. Each input is a list of calls, each a selector
// byte and its arguments. Afterwards no alert was raised, every flight-plan text is terminated
// inside its field, the program's own menus are as they were, and every text written back stayed
// inside the buffer size the plug-in header documents.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "core/atmosphere_struct.h"
#include "core/con_struct.h"
#include "core/helpers.h"
#include "core/hl_types.h"
#include "core/menu_struct.h"
#include "core/mnw_struct.h"
#include "core/nav_data_struct.h"
#include "core/nav_struct.h"
#include "core/program.h"
#include "core/records_reset.h"
#include "plugins/callbacks.h"
#include "plugins/plugin_hooks.h"
#include "shell/menus.h"
#include "tests/fuzz/fuzz_support.h"

int app_program = PROG_AVIORNA;

namespace {

struct reader {
  const uint8_t* data;
  size_t size, at = 0;
  bool done() const { return at >= size; }
  template <class T>
  T take() {
    T v{};
    const size_t n = size - at < sizeof(T) ? size - at : sizeof(T);
    std::memcpy(&v, data + at, n);
    at += n;
    return v;
  }
  // A terminated text: a length byte (255: a length of up to 65535 from the next two bytes, the
  // characters repeated from the input when it runs short).
  std::string text() {
    size_t n = take<uint8_t>();
    if (n == 255) n = take<uint16_t>();
    std::string s;
    s.reserve(n);
    for (size_t k = 0; k < n; ++k) {
      char c = at < size ? char(data[at++]) : char('a' + k % 26);
      s.push_back(c == 0 ? 'Z' : c);
    }
    return s;
  }
};

void require(bool ok) {
  if (!ok) std::abort();
}

// A buffer of `size` bytes for a text the callbacks write, with a guard after it.
struct out_text {
  explicit out_text(size_t size) : bytes(size + 16, 0x5A), size(size) {}
  char* data() { return bytes.data(); }
  void check() const {
    for (size_t k = size; k < bytes.size(); ++k) require(bytes[k] == 0x5A);
  }
  std::vector<char> bytes;
  size_t size;
};

vec_nav_struct navaid(int type, const char* id, const char* name, float lat, float lon, int frq) {
  vec_nav_struct n;
  n.type = type;
  std::snprintf(n.nav_id, sizeof(n.nav_id), "%s", id);
  n.nav_name = name;
  n.lat = lat;
  n.lon = lon;
  n.frq = frq;
  return n;
}

vec_apt_struct airport(const char* id, const char* name, float lat, float lon, bool runway) {
  vec_apt_struct a;
  std::snprintf(a.apt_id, sizeof(a.apt_id), "%s", id);
  a.apt_name = name;
  if (runway) {
    vec_rwy_struct r{};
    r.lat = lat;
    r.lon = lon;
    a.rwy.push_back(r);
  }
  return a;
}

vec_fix_struct fix(const char* name, float lat, float lon) {
  vec_fix_struct f{};
  f.lat = lat;
  f.lon = lon;
  std::snprintf(f.fix_name, sizeof(f.fix_name), "%s", name);
  return f;
}

std::vector<menu_struct> g_program_menus;  // menus 0..1219 as set up

void no_key(int, int) {}
void no_start(int, int) {}
void no_button(int) {}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  for (int p = 0; p < 10; ++p) {
    clear_acf(p);
    clear_flt(p);
  }
  // No installation: no aircraft path can pass the aircraft-folder rule, so nothing is loaded.
  app_path.clear();
  con.planet_rad = 6378145.0f;
  env.planet = 0;
  env.lat_sou = 33.0f;
  env.lon_wes = -118.0f;
  mnw.lang = 0;
  MACIBM_clear_menus(1);
  MACIBM_create_menu(0, 0, "File");
  MACIBM_append_menu(0, 0, 1, "Quit", 0);
  MACIBM_create_menu(5, 0, "Program");
  g_program_menus.assign(menu.begin(), menu.begin() + AVP_MENU_FIRST);
  plugin_hooks_struct h = AVP_plugin_hooks();
  h.handlekey = no_key;
  h.init_flt_0 = no_start;
  AVP_set_plugin_hooks(h);
  const AVP_button_handlers_struct buttons = {no_button, no_button, no_button, no_button};
  AVP_set_button_handlers(&buttons);
  // Sorted by code, with a code above the run table's and one below zero.
  vec_nav = {navaid(-3, "NEG", "NEGATIVE", 1.0f, 2.0f, 1),
             navaid(2, "AB", "ALPHA NDB", 34.0f, -117.0f, 350),
             navaid(3, "SBD", "SAN BERNARDINO VOR", 34.1f, -117.2f, 11250),
             navaid(4, "ISBD", "ILS 24", 34.09f, -117.23f, 10990),
             navaid(15, "DM", std::string(300, 'L').c_str(), 89.9f, 179.99f, 0)};
  vec_apt = {airport("KSBD", "SAN BERNARDINO INTL", 34.095f, -117.235f, true),
             airport("NORW", "NO RUNWAY", 0, 0, false),
             airport("KRAL", "RIVERSIDE", -89.0f, -180.0f, true)};
  vec_fix = {fix("ALPHA", 34.2f, -117.1f), fix("BRAVO", 35.0f, -118.0f), fix("", 0, 0)};
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (g_program_menus.empty()) LLVMFuzzerInitialize(nullptr, nullptr);
  fuzz_alerts_class alerts(false);
  for (int m = AVP_MENU_FIRST; m <= AVP_MENU_LAST; ++m) {
    menu[size_t(m)].menu_name.clear();
    menu[size_t(m)].item.clear();
  }
  reader in{data, size};
  for (int calls = 0; !in.done() && calls < 64; ++calls) {
    const uint8_t op = in.take<uint8_t>();
    switch (op % 16) {
      case 0: {  // a search
        const uint8_t flags = in.take<uint8_t>();
        std::string name = in.text(), id = in.text();
        float lat = in.take<float>(), lon = in.take<float>();
        int frq = in.take<int32_t>();
        const int type = in.take<int32_t>();
        const int ref = AVFindNavAid(flags & 1 ? name.data() : nullptr,
                                     flags & 2 ? id.data() : nullptr, flags & 4 ? &lat : nullptr,
                                     flags & 8 ? &lon : nullptr, flags & 16 ? &frq : nullptr, type);
        require(ref == -1 || (ref >> 24) <= 2);
        break;
      }
      case 1: {  // a record's details into buffers of the documented sizes
        out_text id(AVPI_NAV_ID_BUFFER), name(AVPI_NAV_NAME_BUFFER), reg(AVPI_NAV_REG_BUFFER);
        int type = 0, frq = 0;
        float lat = 0, lon = 0, hgt = 0, hdg = 0;
        const uint8_t nulls = in.take<uint8_t>();
        AVGetNavAidInfo(in.take<int32_t>(), nulls & 1 ? nullptr : &type, &lat, &lon,
                        nulls & 2 ? nullptr : &hgt, &frq, &hdg, nulls & 4 ? nullptr : id.data(),
                        nulls & 8 ? nullptr : name.data(), nulls & 16 ? nullptr : reg.data());
        id.check();
        name.check();
        reg.check();
        break;
      }
      case 2: {
        const int v = in.take<int32_t>();
        require(AVGetNextNavAid(v) >= -1);
        (void)AVFindFirstNavAidOfType(v);
        (void)AVFindLastNavAidOfType(v);
        break;
      }
      case 3:
        AVSetFMSEntryInfo(in.take<int32_t>(), in.take<int32_t>(), in.take<int32_t>());
        break;
      case 4: {
        const int32_t i = in.take<int32_t>();
        const float lat = in.take<float>(), lon = in.take<float>();
        AVSetFMSEntryLatLon(i, lat, lon, in.take<int32_t>());
        break;
      }
      case 5: {
        const int32_t i = in.take<int32_t>();
        const uint8_t what = in.take<uint8_t>();
        if (what & 1) AVClearFMSEntry(i);
        if (what & 2) AVSetDisplayedFMSEntry(i);
        if (what & 4) AVSetDestinationFMSEntry(i);
        if (what & 8) nav.fms_type[uint32_t(i) % NAV_FMS_ENTRIES] = in.take<int32_t>();
        if (what & 16) nav.gps_type = in.take<int32_t>();
        out_text id(AVPI_NAV_ID_BUFFER);
        int type = 0, ref = 0;
        int32_t alt = 0;
        float lat = 0, lon = 0;
        AVGetFMSEntryInfo(i, &type, id.data(), &ref, &alt, &lat, &lon);
        id.check();
        (void)AVCountFMSEntries();
        (void)AVGetGPSDestination();
        (void)AVGetGPSDestinationType();
        break;
      }
      case 6: {
        const int parent = in.take<int32_t>(), item = in.take<int32_t>();
        std::string title = in.text();
        const int m = AVCreateMenu(parent, item, in.take<uint8_t>() & 1 ? nullptr : title.data());
        require(m == -1 || (m >= AVP_MENU_FIRST && m <= AVP_MENU_LAST));
        break;
      }
      case 7: {
        const int m = in.take<int32_t>() % 1600, item = in.take<int32_t>();
        std::string title = in.text();
        const int code = AVAppendMenu(m, item, title.data(), in.take<uint8_t>());
        require(code == -1 || code == AVP_menu_item_code(m, item));
        AVSetMenuTitle(m, item, title.data(), 0);
        break;
      }
      case 8:
        AVDestroyMenu(in.take<int32_t>());
        break;
      case 9:
        AVCommandKeyStroke(in.take<int32_t>());
        AVSimulateKeyPress(in.take<int32_t>(), in.take<int32_t>());
        break;
      case 10: {
        std::vector<int> list(in.take<uint8_t>());
        for (int& b : list) b = in.take<int16_t>();
        list.push_back(0);
        AVCommandButtonPress(list.data(), in.take<uint8_t>() & 1, in.take<uint8_t>() & 1);
        break;
      }
      case 11: {
        const int slot = in.take<int32_t>();
        std::string path = in.text(), name = in.text();
        AVLoadPlane(slot, path.data(), in.take<uint8_t>() & 1 ? nullptr : name.data());
        out_text p(AVPI_TEXT_BUFFER), n(AVPI_TEXT_BUFFER);
        AVGetPlaneName(slot, p.data(), n.data());
        p.check();
        n.check();
        break;
      }
      case 12: {
        std::string text = in.text();
        AVSpeakString(text.data());
        AVDebugString(text.data());
        out_text p(AVPI_TEXT_BUFFER);
        AVGetSystemPath(p.data());
        AVGetPrefsPath(p.data());
        p.check();
        break;
      }
      case 13: {
        double a = in.take<double>(), b = in.take<double>(), c = in.take<double>();
        double x = 0, y = 0, z = 0;
        AVWorldToLocal(a, b, c, &x, &y, &z);
        AVLocalToWorld(a, b, c, &x, &y, &z);
        if (std::isfinite(a) && std::isfinite(b) && std::isfinite(c) && std::isfinite(y))
          require(y >= -180.0 && y <= 180.0);
        int w = 0, h = 0, d = 0;
        AVGetFontDimensions(in.take<int32_t>(), &w, &h, &d);
        require(w > 0 && h > 0);
        (void)AVGetTexture(in.take<int32_t>());
        mnw.my = in.take<float>();
        int mx = 0, my = 0;
        AVGetMouseLocation(&mx, &my, in.take<uint8_t>() & 1);
        break;
      }
      case 14: {
        std::string code = in.text();
        // Only identifiers no airport has: a found one starts a flight, which needs the program.
        int index = -1;
        if (!get_index_from_id(code, 1, &index, 0.0f, 0.0f)) AVLoadAirport(code.data());
        break;
      }
      default: {
        int v = 0, host = 0;
        AVGetVersions(&v, &host);
        require(v == 806 && host == 1);
        (void)AVGetLanguage();
        (void)AVCountPlanes();
        break;
      }
    }
  }
  require(alerts.count() == 0);
  for (int i = 0; i < NAV_FMS_ENTRIES; ++i) {
    require(strnlen(nav.fms_idstr[i], NAV_FMS_ID_CHARS) < size_t(NAV_FMS_ID_CHARS));
    require(strnlen(nav.fms_altstr[i], NAV_FMS_ALT_CHARS) < size_t(NAV_FMS_ALT_CHARS));
  }
  require(menu.size() == size_t(MENU_COUNT));
  for (int m = 0; m < AVP_MENU_FIRST; ++m) {
    require(menu[size_t(m)].menu_name == g_program_menus[size_t(m)].menu_name);
    require(menu[size_t(m)].item.size() == g_program_menus[size_t(m)].item.size());
  }
  return 0;
}
