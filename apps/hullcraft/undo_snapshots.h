// What an undo record of the aircraft editor holds, chosen by the open window: in the panel
// editor (602) the 300 instrument slots with their flags and the selection, and for the commands
// that replace the whole panel also the panel's class, HUD and custom gauges; in the body
// editors (611..614, 908) the nodes of the body being edited; with no window open (where a
// smoothing command reaches every body of a kind) the nodes of every aircraft body, 56..94, and
// of the weapon's body, in that order. Bound as the program's save_undo
// and restore_undo hooks (shell/undo.h). Main thread only.
#pragma once

struct xundo_t;

// Commands whose records also keep the panel's settings (panel_setup).
inline constexpr const char* HC_UNDO_RESET_PANEL = "Reset default instruments.";
inline constexpr const char* HC_UNDO_IMPORT_PANEL = "Undo Import.";
// The smoothing commands; with no window open they smooth bodies of several parts at once.
inline constexpr const char* HC_UNDO_SMOOTH = "Smooth part.";

// Fills a record from the state now (its name and selection fields are left as they are
// outside window 602).
void HC_save_undo(xundo_t* rec);
// Writes a record back. A vector whose length does not fit the window's state is reported with
// the "Internal undo problem in HC" alert; that part of the record is then not written at all.
void HC_restore_undo(const xundo_t* rec);
