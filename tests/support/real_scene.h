// The real scenes a user sees, set up once for the frame benchmark (bench/world_frame.cpp), which
// times them, and the golden-image test (tests/render/gl/real_scene_gl_test.cpp), which keeps their
// pictures: the cockpit on runway 06 at KSBD, the chase view 300 m over the airport on an air start
// holding altitude and heading, and the cockpit at 1,500 m over the shore looking out to sea under
// a scattered layer of heaped clouds; besides them the benchmark's ten-minute flight south from
// 1,500 m over KSBD. Each is set on the simulator's own start once its default start flies (the
// main window shown, not paused); the runway scene is that start itself.
//
// Free of GoogleTest: the benchmark links it (cv_real_scene) as the test program does. Main thread
// only, as the simulator's frame is.
#pragma once

enum class real_scene_case : int { runway = 0, chase_above = 1, coast_clouds = 2, flight = 3 };

// One of the three scenes and its name, which the benchmark's case ("BM_world_frame_real/" + name)
// and the golden image ("real_" + name) are named after.
struct real_scene_row_struct {
  const char* name;
  real_scene_case which;
};
extern const real_scene_row_struct REAL_SCENE_rows[3];

// The view (MENU_CMD_VIEW_*, shell/menu_commands.h) `which` shows: the chase view above the
// airport, the forward view with the panel everywhere else.
int REAL_SCENE_view(real_scene_case which);

// Sets the case's place, view, autopilot and weather; once, after the default start flew a frame.
void REAL_SCENE_set(real_scene_case which);

// Each frame after the case was set. On slow frames the simulator shortens the visibility and,
// after ten seconds, opens a frame-rate advisory; either would show another scene than the case's,
// so the visibility is held at the start's and the advisory is switched off (its setting under
// Warnings).
void REAL_SCENE_hold();
