// Numbers of the language texts the shell shows (entries of `stl.text`).
//
// Code never writes a bare text number: it names one of these, and the default-data generator
// keys its English wording by the same names, so a number the code reads cannot be missing from
// the shipped files without the generator's check noticing. Later subsystems add their own
// numbers here in their own sections.
#pragma once

// ---- every program ------------------------------------------------------------------------------

// The progress screen: a headline under the version banner and two notes below it.
inline constexpr int TXT_PROGRESS_HEADLINE = 385;
inline constexpr int TXT_PROGRESS_NOTE_1 = 406;
inline constexpr int TXT_PROGRESS_NOTE_2 = 407;

inline constexpr int TXT_ALERT_TITLE = 600;   // title of the alert window (996)
inline constexpr int TXT_DIALOG_TITLE = 601;  // title of the confirmation (997) and file (998, 999) windows
inline constexpr int TXT_ALERT_BUTTON = 602;  // the alert's one button
inline constexpr int TXT_CANCEL = 606;        // the file windows' (998, 999) Cancel button
inline constexpr int TXT_ABOUT_TITLE = 612;   // title of the about box (991)

// ---- simulator window titles, by window ---------------------------------------------------------

inline constexpr int TXT_WIN_VIEW_HELP = 16;       // 22
inline constexpr int TXT_WIN_AIRPORT = 351;        // 2
inline constexpr int TXT_WIN_SOUND = 352;          // 10
inline constexpr int TXT_WIN_DATA_OUTPUT = 353;    // 3
inline constexpr int TXT_WIN_JOYSTICK = 354;       // 14
inline constexpr int TXT_WIN_RENDERING = 355;      // 11
inline constexpr int TXT_WIN_MOVIE = 356;          // 12
inline constexpr int TXT_WIN_DATE_TIME = 357;      // 5
inline constexpr int TXT_WIN_WEATHER = 358;        // 4
inline constexpr int TXT_WIN_WEIGHT_FUEL = 359;    // 6
inline constexpr int TXT_WIN_FAILURES = 360;       // 7
inline constexpr int TXT_WIN_WARNINGS = 361;       // 15
inline constexpr int TXT_WIN_QUICK_FLIGHT = 362;   // 9
inline constexpr int TXT_WIN_SPECIAL_ACF = 363;    // 8
inline constexpr int TXT_WIN_MAP = 364;            // 16 and 18
inline constexpr int TXT_WIN_FLIGHT_RECORDER = 365;  // 13
inline constexpr int TXT_WIN_WORLD_MAP = 366;      // 17
inline constexpr int TXT_WIN_LOGBOOK = 368;        // 19
inline constexpr int TXT_WIN_FLIGHT_PLAN = 369;    // 24
inline constexpr int TXT_WIN_INSTRUCTIONS = 371;   // 20
inline constexpr int TXT_WIN_PLANET = 630;         // 21

// The block of window-title numbers the simulator's text files reserve (titles above, and the
// two numbers between them that other windows' tables use).
inline constexpr int TXT_WIN_TITLES_FIRST = 351;
inline constexpr int TXT_WIN_TITLES_LAST = 371;

// ---- the simulator's movie window (12) --------------------------------------------------------

inline constexpr int TXT_MOV_FRAMERATE = 527;  // frame-rate field
inline constexpr int TXT_MOV_WIDTH = 528;      // width field
inline constexpr int TXT_MOV_HEIGHT = 529;     // height field
inline constexpr int TXT_MOV_FILE = 599;       // output file selector
// The notes under the fields: the first when movies can be recorded, the next three in its place
// when no encoder is available, the last five always.
inline constexpr int TXT_MOV_NOTE_READY = 723;
inline constexpr int TXT_MOV_NO_ENCODER_1 = 724;
inline constexpr int TXT_MOV_NO_ENCODER_2 = 725;
inline constexpr int TXT_MOV_NO_ENCODER_3 = 726;
inline constexpr int TXT_MOV_NOTE_1 = 727;
inline constexpr int TXT_MOV_NOTE_2 = 728;
inline constexpr int TXT_MOV_NOTE_3 = 729;
inline constexpr int TXT_MOV_NOTE_4 = 730;
inline constexpr int TXT_MOV_NOTE_5 = 731;

// ---- the simulator's frame-rate advisory --------------------------------------------------------

// The four lines shown once per run when the frame rate stays low while flying.
inline constexpr int TXT_SIM_FRAME_SLOW = 408;             // the frame rate stayed too low
inline constexpr int TXT_SIM_FRAME_VIS_SHORTENED = 512;    // the visibility was shortened for it
inline constexpr int TXT_SIM_FRAME_HELP = 517;             // what the user can lower to help
inline constexpr int TXT_SIM_FRAME_SWITCH_OFF = 521;       // where the advisory is switched off

// ---- lists for the files' checks ----------------------------------------------------------------

// Texts every program's text file must hold.
inline constexpr int TXT_SHELL_IDS[] = {
    TXT_PROGRESS_HEADLINE, TXT_PROGRESS_NOTE_1, TXT_PROGRESS_NOTE_2, TXT_ALERT_TITLE,
    TXT_DIALOG_TITLE,      TXT_ALERT_BUTTON,    TXT_CANCEL,          TXT_ABOUT_TITLE};

// Texts the simulator's text files hold besides those: its window titles.
inline constexpr int TXT_SIM_WINDOW_IDS[] = {
    TXT_WIN_VIEW_HELP,   TXT_WIN_AIRPORT,     TXT_WIN_SOUND,        TXT_WIN_DATA_OUTPUT,
    TXT_WIN_JOYSTICK,    TXT_WIN_RENDERING,   TXT_WIN_MOVIE,        TXT_WIN_DATE_TIME,
    TXT_WIN_WEATHER,     TXT_WIN_WEIGHT_FUEL, TXT_WIN_FAILURES,     TXT_WIN_WARNINGS,
    TXT_WIN_QUICK_FLIGHT, TXT_WIN_SPECIAL_ACF, TXT_WIN_MAP,         TXT_WIN_FLIGHT_RECORDER,
    TXT_WIN_WORLD_MAP,   TXT_WIN_LOGBOOK,     TXT_WIN_FLIGHT_PLAN,  TXT_WIN_INSTRUCTIONS,
    TXT_WIN_PLANET};

// Texts of the simulator's movie window.
inline constexpr int TXT_SIM_MOVIE_IDS[] = {
    TXT_MOV_FRAMERATE,    TXT_MOV_WIDTH,        TXT_MOV_HEIGHT,  TXT_MOV_FILE,
    TXT_MOV_NOTE_READY,   TXT_MOV_NO_ENCODER_1, TXT_MOV_NO_ENCODER_2, TXT_MOV_NO_ENCODER_3,
    TXT_MOV_NOTE_1,       TXT_MOV_NOTE_2,       TXT_MOV_NOTE_3,  TXT_MOV_NOTE_4,
    TXT_MOV_NOTE_5};

// Texts of the simulator's frame-rate advisory.
inline constexpr int TXT_SIM_FRAME_IDS[] = {TXT_SIM_FRAME_SLOW, TXT_SIM_FRAME_VIS_SHORTENED,
                                            TXT_SIM_FRAME_HELP, TXT_SIM_FRAME_SWITCH_OFF};
