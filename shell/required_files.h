// The files each program cannot start without: start-up and the language set-up stop the program
// with a fatal alert when one is missing. The default-data generator checks its tree against this
// list, so a file the programs need and the generator forgot is reported before anyone runs.
#pragma once
#include <string>
#include <vector>

// The shell's images in `bmp_path`.
inline constexpr const char* REQ_INTERFACE_IMAGE = "interface.png";  // widgets, glyphs, palette
inline constexpr const char* REQ_BLANK_IMAGE = "blank.png";          // plain white texture
inline constexpr const char* REQ_INTRO_IMAGE = "intro.png";          // start window background

struct required_file_struct {
  std::string path;  // relative to app_path, ':' separators, as the program opens it
  const char* what;  // what the program uses it for
};

// Every file `program` (PROG_AVIORNA ... PROG_CAMBREL) opens at start-up, in the order it opens
// them: the shell's images, then its menu and text file in every language folder (any language
// may be chosen), and the Korean glyph sheet.
std::vector<required_file_struct> MACIBM_required_files(int program);
