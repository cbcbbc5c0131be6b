// The airfoil editor's menu commands and the numbers of its own language texts, shared by the
// program and by the default-data generator that writes its menu and text files.
#pragma once
#include "shell/menu_commands.h"

inline constexpr int AFL_CMD_NEW = 300;
inline constexpr int AFL_CMD_OPEN = 301;
inline constexpr int AFL_CMD_SAVE = 302;
inline constexpr int AFL_CMD_SAVE_AS = 303;
inline constexpr int AFL_CMD_BATCH = 305;
inline constexpr int AFL_CMD_QUIT = MENU_CMD_QUIT_CAMBREL;
inline constexpr int AFL_CMD_RANGE = 600;

// Every command the program answers; any other code does nothing.
inline constexpr int AFL_COMMANDS[] = {MENU_CMD_ABOUT, AFL_CMD_NEW,   AFL_CMD_OPEN,
                                       AFL_CMD_SAVE,   AFL_CMD_SAVE_AS, AFL_CMD_BATCH,
                                       AFL_CMD_QUIT,   AFL_CMD_RANGE};

// The labels of the parameter screen's entries are texts 0 .. AFL_ENTRIES - 1, in entry order.
inline constexpr int AFL_ENTRIES = 27;
