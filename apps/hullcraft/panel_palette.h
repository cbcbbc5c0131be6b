// The panel editor's floating palette: a browser over the instrument art folders that chooses
// the type a click on its art creates, the size, position and flags of a single selected
// instrument, the reset and import buttons, and icons that fold it, hide the panel background
// and climb one folder. Drawn and handled inside PANEL_update. Main thread only.
//
// Its reference point (stg.interface_x, stg.interface_y) and its two switches (stg.show_editor,
// stg.show_panel) are kept in the preferences; the rest lives for the run.
#pragma once
#include <string>

extern int ins_type_glo;            // the type a click on the art creates
extern std::string ins_ref_path;    // the browser's root: the cockpit art folder, '/' at the end
extern std::string ins_wrk_path;    // the folder shown, '/' at the end
extern int ins_list_sel, ins_list_hil;  // chosen and highlighted item, within the listing
extern int int_osx, int_osy;        // grab offset of a palette move
extern int int_dragging;            // the palette is being moved
// The selected instrument's two flag boxes are the core globals ins_copi01 and ins_emer01.

inline constexpr float PAL_BODY_RIGHT = 332.0f, PAL_BODY_TOP = 266.0f;
inline constexpr float PAL_BAR_LEFT = 112.0f, PAL_BAR_RIGHT = 340.0f;
inline constexpr float PAL_BAR_BOTTOM = 256.0f, PAL_BAR_TOP = 312.0f;

// The folders, set on first use.
void PAL_set_paths();
// The areas, edges included: the open palette's body and the bar that is always there.
bool PAL_in_body(float x, float y);
bool PAL_in_bar(float x, float y);
// The art of the current type: lower-left corner and size on the screen.
void PAL_art_rect(float* x, float* y, float* w, float* h);

// A click on the art of the open palette creates an instrument of the current type under the
// mouse and starts dragging it (one undo step, completed on release).
void PAL_try_create();
// While the palette is moved it follows the mouse.
void PAL_drag();
// Holds the reference point so the bar stays in the window.
void PAL_keep_on_screen();
// The up-folder icon: one folder up, never above the root.
void PAL_folder_up();
// After a click on an instrument: the browser shows its file.
void PAL_follow_type();
// The palette itself.
void PAL_update();
// The import of another aircraft's panel (button text 320): the open browser, then
// PAL_import_read. A cancelled choice changes nothing.
void PAL_import();
// Reads the aircraft file veh[1] names into slot 1 and, when it read, takes its panel into
// veh[0] as one undo step: the panel class (and its background), the HUD and yaw string, the
// instruments with their flags and the custom gauges; window 602 opens again. 0 when the file
// did not read (nothing changed, no step).
int PAL_import_read();

// The type whose art path is `full_path` (a platform path below the bitmap folder, extension and
// letter case ignored); 0 when none.
int PAL_type_of_path(const std::string& full_path);
// Lists the shown folder (instrument images and folders, without the panel-background folder)
// and holds the choice and the highlight within it. Returns the count.
int PAL_list_folder();

// Forgets the folders and the choice (tests).
void PAL_reset_state();
