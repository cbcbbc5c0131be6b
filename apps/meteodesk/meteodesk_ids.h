// The briefing tool's menu commands and the numbers of its own language texts, shared by the
// program and by the default-data generator that writes its menu and text files.
#pragma once
#include "shell/menu_commands.h"

inline constexpr int MTD_CMD_WRITE_BRIEFING = 300;  // writes "Meteodesk.txt"
inline constexpr int MTD_CMD_QUIT = MENU_CMD_QUIT_METEODESK;

// Every command the program answers; any other code does nothing.
inline constexpr int MTD_COMMANDS[] = {MENU_CMD_ABOUT, MTD_CMD_WRITE_BRIEFING, MTD_CMD_QUIT};

// Labels of the screen: the aircraft file button, the cruise-altitude field, the Briefing button.
inline constexpr int MTD_TXT_AIRCRAFT = 0;
inline constexpr int MTD_TXT_ALTITUDE = 1;
inline constexpr int MTD_TXT_BRIEFING = 2;
inline constexpr int MTD_TEXT_IDS[] = {MTD_TXT_AIRCRAFT, MTD_TXT_ALTITUDE, MTD_TXT_BRIEFING};
