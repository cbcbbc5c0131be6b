// Which of the five programs this process is. Shared libraries are compiled once for all five
// and branch on this where a program behaves differently.
#pragma once

enum program_id {
  PROG_AVIORNA = 0,
  PROG_GEOWEAVE = 1,
  PROG_HULLCRAFT = 2,
  PROG_METEODESK = 3,
  PROG_CAMBREL = 4
};

// Defined once by each program's entry file (and by the test support library, where tests may
// switch it to exercise another program's behaviour). Never changed while a program runs.
extern int app_program;

inline bool is_sim() { return app_program == PROG_AVIORNA; }
