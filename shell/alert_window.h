// How the shell shows alerts, the language chooser and the about box, and the background texture
// windows are drawn over.
//
// An alert (core/alert.h) that passed its thread and nesting checks reaches MACIBM_show_alert:
// before the context exists it is a message box (and a line on standard error and in
// "Error.out"); after, it is window 996 drawn by the program, with its own frame loop, until its
// button or Return closes it. Type 0 with the context up is the language chooser instead.
#pragma once
#include <string>

#include "core/alert.h"

// The window ids this part opens.
inline constexpr int ABOUT_WINDOW = 991;

// Plugs MACIBM_show_alert into the alert (start-up calls it once, before anything can fail).
void MACIBM_install_alert_window();

// Shows one alert as described above; returns when it was dismissed (a fatal one returns too:
// the alert itself then shuts down and ends the process).
void MACIBM_show_alert(const alert_report_struct& report);

// The message box's text: the four lines joined by blank lines.
std::string MACIBM_alert_box_text(const alert_report_struct& report);

// Opens the about box (window 991) and runs its loop until another window replaces it: the
// version found on the project's server (through the program's version check), the project's
// lines, and a button that opens the project's web address.
void MACIBM_about();

// Rebuilds the background texture (reference 347) from the scratch image: with no window open in
// the simulator, from the cockpit panel image of the current view first; in a window (and in the
// tools' main view) the scratch image already holds the window's fill.
void MACIBM_update_back_texes();

// The cockpit panel image (index into cockpit_array) that backs the view `view_type`: `lights`
// when the cockpit lights are on and the lit forward image exists, `cockpit_3d` when the 3-D
// cockpit is drawn for this view, `avail` the view_bmp_avail flags (9 entries).
int MACIBM_back_image_index(int view_type, bool lights, bool cockpit_3d, const int* avail);
