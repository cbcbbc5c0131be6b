// Calls from the instrument panel up into the program and into the avionics above it. The panel
// loop dispatches the slots whose handlers live in panel/avionics (radio heads, transponder, GPS,
// FMS, EFIS, ECAM, the orbiter displays) and hands a legacy-art panel to the legacy loop through
// these; the switches and the autopilot panel issue key commands through them. The simulator binds
// them once at start (AVIORNA_bind_panel_hooks). Every entry is always callable: an unbound one
// does nothing (tests bind recorders of their own). Main thread only.
#pragma once
#include <vector>

#include "core/hook_table.h"

#define PANEL_HOOK_ENTRIES(X)                                                                \
  /* A keyboard-style command (use_code 0..4, a character or key code). */                   \
  X(void, key_command, (int use_code, int key))                                              \
  /* Draws the whole panel of an aircraft whose panel art is legacy. */                      \
  X(void, old_ins_loop, ())                                                                  \
  /* The NAV, COM, ADF and DME heads (types 177-199): receiver w and what the head shows. */ \
  X(void, nav_com_adf, (int w, int is_nav, int is_com, int is_adf, int is_dme, int is_FF))   \
  /* Audio panels (173-174). */                                                              \
  X(void, audio_panel, ())                                                                   \
  /* Marker lights (175-176). */                                                             \
  X(void, markers, ())                                                                       \
  /* Transponders (200-203): 0 draws the slot, any other value is the ident command. */      \
  X(void, transponder, (int manual_press))                                                   \
  /* GPS units (204-206): 0 draws the slot, any other value is a command code. */            \
  X(void, gps, (int input))                                                                  \
  /* The flight-management unit (207-208): plot 1 also draws its display. */                 \
  X(void, fms, (int plot))                                                                   \
  /* EFIS map options (218). */                                                              \
  X(void, efis_mode, ())                                                                     \
  /* EFIS maps, Argus, radar (219-226). */                                                   \
  X(void, efis_map, ())                                                                      \
  /* Highway in the sky, camera, TV guide (227-229). */                                      \
  X(void, synthetic_vision, ())                                                              \
  /* The orbiter's primary, horizontal and vertical displays (230, 231, 232). */             \
  X(void, orbiter_primary, ())                                                               \
  X(void, orbiter_horizontal, ())                                                            \
  X(void, orbiter_vertical, ())                                                              \
  /* The glass primary and multi-function displays (233, 234). */                            \
  X(void, glass_pfd, ())                                                                     \
  X(void, glass_mfd, ())                                                                     \
  /* EFIS display elements (235-264, 634). */                                                \
  X(void, efis_element, ())                                                                  \
  /* ECAM displays (265-266). */                                                             \
  X(void, ecam, ())                                                                          \
  /* The rotorcraft systems page (267). */                                                   \
  X(void, rotorcraft_page, ())                                                               \
  /* ECAM page selectors (268-272). */                                                       \
  X(void, ecam_mode, ())

struct panel_hooks_struct {
  PANEL_HOOK_ENTRIES(HOOK_MEMBER)
};
inline constexpr int PANEL_HOOK_COUNT = 0 PANEL_HOOK_ENTRIES(HOOK_COUNT_ONE);

// The entries by name (record "panel"), each bound or left to its default.
std::vector<hook_entry_struct> PANEL_hook_entries();

// Replaces the whole record (copied); a null entry takes its unbound behaviour.
void PANEL_set_hooks(const panel_hooks_struct& hooks);
// The record in use; every entry is non-null.
const panel_hooks_struct& PANEL_hooks();
// Back to the unbound record.
void PANEL_reset_hooks();
