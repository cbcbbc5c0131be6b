// Where the panel pictures of the user's aircraft are looked for.
#pragma once
#include <string>

// Panel picture forms.
enum {
  PANEL_OWN = 0,         // beside the aircraft file, one picture per view
  PANEL_FOLDER = 1,      // the aircraft folder's "cockpit:-PANELS-:panel.png"
  PANEL_CLASS_OWN = 2,   // the aircraft folder's copy of its class panel
  PANEL_CLASS_TREE = 3   // the class panel of the program's own tree (relative name)
};

// Fills *path with the panel picture of form t for view view_sel (0..8) of aircraft slot 0.
// PANEL_OWN: veh[0].path without its last 4 characters (when longer than 4) plus "_panel.png"
// for view 0, "_panel_RF.png", "_panel_R.png", "_panel_RB.png", "_panel_B.png", "_panel_LB.png",
// "_panel_L.png", "_panel_LF.png" for views 1..7, nothing for any other view. PANEL_FOLDER and
// PANEL_CLASS_OWN: the folder of veh[0].path (up to and including its last ':', '/' or '\'
// after the first character; the first character alone when there is none) plus the name; a
// `cockpit_type` outside 0..7 adds no name. PANEL_CLASS_TREE: the class panel's name alone; a
// type outside 0..7, or any other form, leaves *path as it was.
void panel_path(int t, int view_sel, std::string* path);

// What PANEL_OWN appends for view 0..7 ("_panel.png", "_panel_RF.png", ...); null for any other.
const char* panel_view_suffix(int view_sel);
