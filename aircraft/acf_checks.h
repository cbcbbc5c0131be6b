// What every program does with an aircraft record after reading it: the derived settings
// (ACF_autoset) and the checks that keep an unflyable aircraft out of the simulator (ACF_check).
//
// The aircraft reader runs them through its hooks; ACF_install_hooks plugs them (and the body
// measurement the weapon load uses, and the door and texture-grid steps of the old-file
// conversion) in, once, at each program's start. Both read and write only `veh` and, for slot 0,
// two flags of `nav`. Main thread only.
#pragma once
#include <string>

// Plugs ACF_autoset, ACF_check, get_MI_S_body, set_door_geo and set_base_st into the readers.
void ACF_install_hooks();

// Fills in every value of slot p that follows from the record's other fields: which parts
// exist, the mirrored left wings and the engine-carried surfaces, the positions of the parts on
// thrust points and gear, text limits, body-grid sizes of the surfaces, equipment flags, control
// spans, element areas and mean chords, and fallbacks (autopilot tuning, hydraulics, fuel
// consumption). For slot 0 it also derives the panel-equipment flags from the instrument slots.
// A copied surface exists by its copied span, so a left wing follows its right wing.
// The aircraft editor's form (app_program PROG_HULLCRAFT) leaves out the static deflection of
// the gear and, of the panel scan, everything but the has_ flags and beacon_EQ. The record is
// in file units. A surface with no elements gets element_len 0 and no element values; an element
// whose end chords are both 0 gets mean chord 0. A slot outside 0..9 changes nothing.
void ACF_autoset(int p);

// The first check slot p fails, in the order the checks run; check 0 means none failed.
struct acf_check_failure_struct {
  int check = 0;        // 1 tail number ... 8 fuel tanks
  std::string lines[3]; // the alert's first three lines
};
acf_check_failure_struct ACF_check_first_failure(int p);

// Raises the first failure of slot p as one alert; nothing when all checks pass. The record is
// never changed. Simulator: fatal (type 3), fourth line "Fix this problem in Hullcraft. The
// plane in question is: " + path. Other programs: type 2, or 3 when is_batch is nonzero; the
// fourth line is the aircraft editor's "I CAN READ AND WRITE THE FILE, ..." lead-in + path, empty
// in the briefing tool.
void ACF_check(int p, int is_batch);
