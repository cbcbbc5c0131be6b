// The ECAM systems display (types 265 and 266, the latter with its own five page buttons) and the
// separate page buttons (268..272). The page is nav.mode_ecam: 0 engines (drawn by the engine
// gauges around the display), 1 fuel, 2 flight controls, 3 hydraulics, 4 failures. A page value
// outside 0..4 (a plug-in can write it) shows no page; the buttons still select.
//
// The page contents are plain functions so they can be checked without drawing. Main thread,
// inside the panel pass.
#pragma once
#include <string>
#include <vector>

void update_ECAM();
void update_ECAM_mode();

// One text of a page: at (x, y) art pixels from the page origin, from text-font row `row` of 3.
struct ecam_text_struct {
  std::string text;
  float x, y;
  int row;
};
// The fuel page's labels and values, in drawing order (empty without engines).
std::vector<ecam_text_struct> ECAM_fuel_texts();
// The failures page's messages, left column then right.
std::vector<ecam_text_struct> ECAM_failure_texts();
// The hydraulics page's pump and turbine lines.
std::vector<ecam_text_struct> ECAM_hydraulic_texts();
// Whether hydraulic pump `pump` (0 or 1) runs.
bool ECAM_pump_runs(int pump);
