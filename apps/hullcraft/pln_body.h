// The body editor of Hullcraft (windows 611..614 and the weapon body in 908 tab 3): the station
// strip, the copy and import operations and the station layout it keeps. The outline views are
// body_outline.h. Main thread only.
#pragma once

struct veh_part_struct;

// Editor state kept for the program's run and shared by every body window.
struct body_edit_state_struct {
  int body_edit_view = 0;  // 0 stations, 1 top/side/bottom outlines, 2 front/back outlines
  int s_os = 0;            // first station of the strip
  int r_use[20] = {};      // the selected point of each station (editable half)
  int copied = -1;         // the station marked for copying, -1 none
  int src[3] = {57, 77, 85};  // copy-list choices: further bodies, nacelles, fairings
  int did_drag = 0;        // a station-view point drag is in progress
};
extern body_edit_state_struct g_body_edit;

inline constexpr int BODY_Y_REF = 237;    // centre line of the station strip
inline constexpr int BODY_EDIT_DXY = 70;  // half size of a station's edit area, px per part_r
inline constexpr int BODY_STRIP_COLS = 12;

// The strip's scroll after an arrow click (-1 left, +1 right, 0 none), held within
// 0..max(s_dim - 12, 0).
int body_strip_scroll(int s_os, int s_dim, int arrow);
// Window x of strip column i and the station scale in pixels per foot.
int body_column_x(int i);
float body_station_scale(const veh_part_struct& part, float bod_zoom);

// Point r_dim-1-r becomes the mirror (-x, y, z) of point r of the editable half, with its lock;
// the top and bottom points go back onto the centre line. Stations at or beyond s_dim (held within
// the arrays) are left alone.
void body_mirror_station(veh_part_struct* part, int s);
// Every point held within the part's size: x in 0..part_r on the editable half, -part_r..0 on the
// mirror half, y in -part_r..part_r.
void body_bounds(veh_part_struct* part);

// A drag in the edit area of station s at body units (x_ft, y_ft): on `click` the nearest point
// of the editable half becomes the station's selected point; `double_click` toggles its lock; the
// point moves there, the top stays above the bottom, and the end stations collapse to one point.
void body_station_drag(veh_part_struct* part, int s, float x_ft, float y_ft, bool click,
                       bool double_click);
// A typed z for point 0 of station s (old z `o_z`): the rest of the station follows.
void body_station_slide(veh_part_struct* part, int s, float o_z);

// Whole record of veh[0].part[src] onto *part, as the command "Copy part".
void copy_body(int src, veh_part_struct* part);
// Station s_dst takes the cross-section of s_src and keeps its own mean z, as "Copy station".
// Stations outside 0..s_dim-1 are refused.
void copy_station(veh_part_struct* part, int s_src, int s_dst);
// Paste of the marked station onto s: nothing when none is marked or it lies beyond s_dim.
void body_paste_station(veh_part_struct* part, int s);

// Imports for part en from another weapon file or aircraft file, through the file dialog.
void import_wepn(int en);
void import_part(int en);
// What import_part copies once slot 1 holds the other aircraft.
void body_take_part_from_slot1(int en);

// The body a window edits, or null (window 908 only while its tab is 3).
veh_part_struct* BODY_window_part(int window, int* en);
// Draws and edits `part` (number en) below tab rows `tab_dy` high.
void BODY_update(veh_part_struct* part, int en, float tab_dy);
