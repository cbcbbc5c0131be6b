// The rotorcraft systems page (type 267) of a compound rotorcraft whose propeller is engine 0 and
// whose rotor is engine 1: five flight conditions that call for a warning, shown and spoken while
// one holds, else one of five pages of values chosen by the ECAM page (nav.mode_ecam; a value
// outside 0..4 shows no rows). Main thread, inside the panel pass.
#pragma once
#include <string>
#include <vector>

void update_rotor_page();

// The warning that holds now: 0 none, 1 collective high, 2 flapping critical, 3 flapping warning,
// 4 gear up, 5 gear down (the first that holds, in that order); its text through *text.
int ROTOR_warning(std::string* text);
// The rotor's advance ratio: speed over blade-tip speed, the tip speed held at 0.1 m/s or more
// either way.
float ROTOR_advance_ratio();
// One value row of a page.
struct rotor_row_struct {
  std::string label;
  float value;
  int dig, dec;
};
// The rows of page `page` (none outside 0..4).
std::vector<rotor_row_struct> ROTOR_page_rows(int page);
