// Window numbers that more than one file names: one name each (mnw.top_win, the shell's window
// switch). The setting windows' ids and titles are the simulator's window table
// (shell/startwind.cpp); the alert's is ALERT_WINDOW (core/alert.h). Constants only.
#pragma once

inline constexpr int WIN_DATA_OUTPUT = 3;   // the data and network window
inline constexpr int WIN_WEATHER = 4;
inline constexpr int WIN_RECORDER = 13;     // the flight data recorder
inline constexpr int WIN_JOYSTICK = 14;
inline constexpr int WIN_MAP = 16;          // the map window
inline constexpr int WIN_MAP_NET = 18;      // the map a network destination opens
inline constexpr int WIN_MAP_AIRPORT = 23;  // the map opened on the airport window's airport
inline constexpr int WIN_FLIGHT_PLAN = 24;
// The file dialog's two windows, opening and saving.
inline constexpr int OPENSAVE_WIN_OPEN = 998;
inline constexpr int OPENSAVE_WIN_SAVE = 999;
