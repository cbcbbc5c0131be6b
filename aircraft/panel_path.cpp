// Panel picture paths of the user's aircraft.
#include "aircraft/panel_path.h"

#include <cstring>

#include "core/acf_struct.h"

namespace {

// Builds the names under which panel pictures of the aircraft in slot 0 are looked for; no file is
// opened or tested here. panel_path reads the slot's path afresh on each call, then adds a view
// suffix to the aircraft's own name or a class panel name to its folder. Both tables are indexed
// directly, so their order must match the view numbers and the cockpit_type values.
constexpr const char* view_suffix[8] = {"_panel.png",    "_panel_RF.png", "_panel_R.png",
                                        "_panel_RB.png", "_panel_B.png",  "_panel_LB.png",
                                        "_panel_L.png",  "_panel_LF.png"};

constexpr const char* class_panel[8] = {
    "cockpit:-panels-:Panel_General.png",  "cockpit:-panels-:Panel_Airliner.png",
    "cockpit:-panels-:Panel_Fighter.png",  "cockpit:-panels-:Panel_Glider.png",
    "cockpit:-panels-:Panel_Helo.png",     "cockpit:-panels-:Panel_Autogyro.png",
    "cockpit:-panels-:Panel_General_IFR.png", "cockpit:-panels-:Panel_Autogyro_Twin.png"};

std::string aircraft_path() {
  const char* field = veh[0].path;
  return std::string(field, strnlen(field, sizeof(veh[0].path)));
}

std::string aircraft_folder(const std::string& path) {
  // Starts at 1 so that a leading separator is kept; the loop moves it past each later one.
  // "X:Sim:a.acf" gives 6, hence "X:Sim:".
  size_t keep = path.empty() ? 0 : 1;
  for (size_t i = 1; i < path.size(); ++i)
    if (path[i] == ':' || path[i] == '/' || path[i] == '\\') keep = i + 1;
  return path.substr(0, keep);
}

const char* class_panel_of_aircraft() {
  const int type = veh[0].cockpit_type;
  return type >= 0 && type < 8 ? class_panel[type] : nullptr;
}

}  // namespace

const char* panel_view_suffix(int view_sel) {
  return view_sel >= 0 && view_sel < 8 ? view_suffix[view_sel] : nullptr;
}

void panel_path(int t, int view_sel, std::string* path) {
  const std::string acf = aircraft_path();
  switch (t) {
    case PANEL_OWN: {
      // Drops four characters, the length of ".acf": "Fly:Jet.acf" with view 2 becomes
      // "Fly:Jet_panel_R.png".
      std::string base = acf.size() > 4 ? acf.substr(0, acf.size() - 4) : acf;
      if (view_sel >= 0 && view_sel < 8) base += view_suffix[view_sel];
      *path = base;
      return;
    }
    case PANEL_FOLDER:
      *path = aircraft_folder(acf) + "cockpit:-PANELS-:panel.png";
      return;
    case PANEL_CLASS_OWN: {
      const char* name = class_panel_of_aircraft();
      *path = aircraft_folder(acf) + (name ? name : "");
      return;
    }
    case PANEL_CLASS_TREE:
      if (const char* name = class_panel_of_aircraft()) *path = name;
      return;
    default:
      return;
  }
}
