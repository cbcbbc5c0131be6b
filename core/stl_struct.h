// The language-text record: the texts of the current language by number, the open window's
// title and tool tip, the spoken-text display, the aircraft's text and checklist files, the
// movie file names and the radios' station names.
//
// One global instance, `stl` (defined with the other globals). Unlike the plain records it is
// constructed: every string starts empty and is released at exit, so it is never cleared with
// memset. `MACIBM_setupforlang` refills `text`; the other members are written by their users.
// Main thread only.
#pragma once
#include <string>

inline constexpr int STL_TEXTS = 1400;           // language texts, numbered 0..1399
inline constexpr int STL_CHECKLIST_LINES = 200;
inline constexpr int STL_NAV_RADIOS = 6;         // NAV1, NAV2, ADF1, ADF2, GPS, DME

struct stl_struct {
  std::string win_name;                          // title of the open window
  std::string text[STL_TEXTS];                   // empty means no text of that number
  std::string help_message;                      // tool tip of this frame, emptied every frame
  std::string verbal_string;                     // last spoken text, shown until verbal_timeout
  std::string buff_text_disp;                    // the aircraft's text file
  std::string buff_checklist[STL_CHECKLIST_LINES];
  std::string movie_entered_name, movie_entered_path;  // chosen in the movie window
  std::string movie_actual_path;                 // the movie file being written
  std::string nav_name[STL_NAV_RADIOS];          // name of the station each radio receives

  float verbal_timeout = 0.0f;                   // real_time until which verbal_string shows
  int has_text_disp = 0, show_text_disp = 0;     // a text file is loaded / shown
  int has_checklist = 0, show_checklist = 0;     // a checklist is loaded / shown
};

// Defined with the other globals in core/hl_types.cpp.
extern stl_struct stl;
