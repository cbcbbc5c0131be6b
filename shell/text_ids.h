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

// ---- the simulator's overlay: status and warning lines ----------------------------------------

// Warnings, shown at the right while the warning texts are switched on.
inline constexpr int TXT_OVL_NET_TRACK = 377;   // the network trace is on
inline constexpr int TXT_OVL_DISK_OUT = 378;    // data goes out to disk
inline constexpr int TXT_OVL_TYRE_BLOWN = 379;
inline constexpr int TXT_OVL_OVER_G = 380;
inline constexpr int TXT_OVL_OVER_VNE = 381;
inline constexpr int TXT_OVL_OVER_VFE = 382;
inline constexpr int TXT_OVL_OVER_VLE = 383;
inline constexpr int TXT_OVL_CARB_ICE = 384;
// Launch states and the pause, always shown in the middle.
inline constexpr int TXT_OVL_CAT_WAITING = 565;
inline constexpr int TXT_OVL_TOW_WAITING = 566;
inline constexpr int TXT_OVL_TOW_INPROG = 567;
inline constexpr int TXT_OVL_WIN_WAITING = 568;
inline constexpr int TXT_OVL_WIN_INPROG = 569;
inline constexpr int TXT_OVL_CAR_INPROG = 570;  // a carrier approach is under way
inline constexpr int TXT_OVL_PAUSED = 571;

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

// ---- the simulator's weight, balance, fuel and weapons window (6) -------------------------------

inline constexpr int TXT_WGT_TAB_WEIGHTS = 532;
inline constexpr int TXT_WGT_TAB_WEAPONS = 543;
inline constexpr int TXT_WGT_BALANCE = 339;     // centre-of-gravity slider
inline constexpr int TXT_WGT_EMPTY = 340;
inline constexpr int TXT_WGT_PAYLOAD = 341;
inline constexpr int TXT_WGT_FUEL_TOTAL = 11;
inline constexpr int TXT_WGT_TANK = 342;        // each tank's slider
inline constexpr int TXT_WGT_JATO = 343;        // rocket-assist propellant
inline constexpr int TXT_WGT_JETTISON = 344;
inline constexpr int TXT_WGT_TOTAL = 345;
inline constexpr int TXT_WGT_MAXIMUM = 346;
inline constexpr int TXT_WGT_SLING = 189;       // sling-line length, feet
inline constexpr int TXT_WGT_PREVIEW = 613;     // the weapon preview's frame
inline constexpr int TXT_WGT_RELOAD = 614;      // reads every weapon file again
inline constexpr int TXT_WGT_REMOVE = 615;
inline constexpr int TXT_WGT_LOAD = 616;
inline constexpr int TXT_WGT_WPN_FILE = 617;    // a point's weapon file chooser

// ---- the simulator's equipment failures window (7) ----------------------------------------------

inline constexpr int TXT_REL_TAB_GENERAL = 544;
inline constexpr int TXT_REL_TAB_FLIGHT = 976;
inline constexpr int TXT_REL_TAB_PANEL = 31;
inline constexpr int TXT_REL_TAB_SYSTEMS = 977;
inline constexpr int TXT_REL_TAB_HYDRAULIC = 26;
inline constexpr int TXT_REL_TAB_ENGINES_1 = 940;
inline constexpr int TXT_REL_TAB_ENGINES_2 = 941;
inline constexpr int TXT_REL_TAB_ENGINES_3 = 33;
inline constexpr int TXT_REL_TAB_AIRFRAME = 942;
inline constexpr int TXT_REL_MTBF = 190;        // the program-wide mean time between failures
inline constexpr int TXT_REL_CLEAR = 283;       // clears every failure
// The trigger value's caption for states 1 to 4, and the seven state names joined by '-'.
inline constexpr int TXT_REL_VALUE_MTBF = 89;
inline constexpr int TXT_REL_VALUE_MINUTES = 90;
inline constexpr int TXT_REL_VALUE_KNOTS = 91;
inline constexpr int TXT_REL_VALUE_FEET = 92;
inline constexpr int TXT_REL_STATES = 93;
// Item captions: single items, and runs whose text steps with the slot.
inline constexpr int TXT_REL_ITEM_0 = 292;
inline constexpr int TXT_REL_ITEM_1 = 27;
inline constexpr int TXT_REL_ITEMS_8 = 293;     // slots 8..15
inline constexpr int TXT_REL_ITEMS_17 = 980;    // slots 17..24
inline constexpr int TXT_REL_ITEMS_326 = 301;   // slots 326..338
inline constexpr int TXT_REL_ITEMS_339 = 314;   // slots 339..348
inline constexpr int TXT_REL_ITEMS_351 = 324;   // slots 351..357
inline constexpr int TXT_REL_ITEM_370 = 332;
inline constexpr int TXT_REL_ITEM_371 = 333;
// Per-engine blocks, by their first slot.
inline constexpr int TXT_REL_BLOCK_374 = 334;
inline constexpr int TXT_REL_BLOCK_382 = 19;
inline constexpr int TXT_REL_BLOCK_390 = 584;
inline constexpr int TXT_REL_BLOCK_398 = 30;
inline constexpr int TXT_REL_BLOCK_406 = 338;
inline constexpr int TXT_REL_BLOCK_414 = 335;
inline constexpr int TXT_REL_BLOCK_422 = 336;
inline constexpr int TXT_REL_BLOCK_430 = 337;
inline constexpr int TXT_REL_BLOCK_446 = 520;
inline constexpr int TXT_REL_BLOCK_454 = 523;
// The airframe items are named by the aircraft's part names (text 1200 + part number).
inline constexpr int TXT_REL_ITEMS_550 = 1208;  // slots 550..561
inline constexpr int TXT_REL_ITEMS_562 = 1220;  // slots 562..571
inline constexpr int TXT_REL_ITEMS_572 = 1240;  // slots 572..587

// ---- the simulator's start and warning options window (15) --------------------------------------

inline constexpr int TXT_WRN_START_RAMP = 515;
inline constexpr int TXT_WRN_START_RUNNING = 197;
inline constexpr int TXT_WRN_OVER_VNE = 202;
inline constexpr int TXT_WRN_OVER_G = 203;
inline constexpr int TXT_WRN_OVER_VFE = 204;
inline constexpr int TXT_WRN_OVER_VLE = 205;
inline constexpr int TXT_WRN_RESET_ON_CRASH = 511;
inline constexpr int TXT_WRN_TEXT = 516;
inline constexpr int TXT_WRN_FRAME = 206;
inline constexpr int TXT_WRN_TRACK_NET = 514;
inline constexpr int TXT_WRN_TRACK_CPU = 998;

// ---- the simulator's special-start aircraft window (8) ------------------------------------------

inline constexpr int TXT_ACF_SHUTTLE = 618;
inline constexpr int TXT_ACF_TOW = 619;
inline constexpr int TXT_ACF_TANKER_AIRFORCE = 691;
inline constexpr int TXT_ACF_TANKER_NAVY = 692;
inline constexpr int TXT_ACF_CARRIER = 693;
inline constexpr int TXT_ACF_SITUATION_1 = 22;
inline constexpr int TXT_ACF_SITUATION_2 = 23;
inline constexpr int TXT_ACF_SITUATION_3 = 24;
inline constexpr int TXT_ACF_REF_SPEED = 694;
inline constexpr int TXT_ACF_REF_ALT = 695;
inline constexpr int TXT_ACF_REF_HEADING = 696;
inline constexpr int TXT_ACF_CAR_SPEED = 697;
inline constexpr int TXT_ACF_CAR_ALT = 698;
inline constexpr int TXT_ACF_CAR_HEADING = 699;
inline constexpr int TXT_ACF_FOR_SPEED = 32;    // formation: speed ratio
inline constexpr int TXT_ACF_FOR_ALT = 34;
inline constexpr int TXT_ACF_FOR_HEADING = 35;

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

// Texts of the simulator's overlay lines.
inline constexpr int TXT_SIM_OVERLAY_IDS[] = {
    TXT_OVL_NET_TRACK,   TXT_OVL_DISK_OUT,    TXT_OVL_TYRE_BLOWN,  TXT_OVL_OVER_G,
    TXT_OVL_OVER_VNE,    TXT_OVL_OVER_VFE,    TXT_OVL_OVER_VLE,    TXT_OVL_CARB_ICE,
    TXT_OVL_CAT_WAITING, TXT_OVL_TOW_WAITING, TXT_OVL_TOW_INPROG,  TXT_OVL_WIN_WAITING,
    TXT_OVL_WIN_INPROG,  TXT_OVL_CAR_INPROG,  TXT_OVL_PAUSED};

// Texts of the simulator's setting windows, a list per window.
inline constexpr int TXT_SIM_WEIGHT_IDS[] = {
    TXT_WGT_TAB_WEIGHTS, TXT_WGT_TAB_WEAPONS, TXT_WGT_BALANCE, TXT_WGT_EMPTY, TXT_WGT_PAYLOAD,
    TXT_WGT_FUEL_TOTAL,  TXT_WGT_TANK,        TXT_WGT_JATO,    TXT_WGT_JETTISON, TXT_WGT_TOTAL,
    TXT_WGT_MAXIMUM,     TXT_WGT_SLING,       TXT_WGT_PREVIEW, TXT_WGT_RELOAD, TXT_WGT_REMOVE,
    TXT_WGT_LOAD,        TXT_WGT_WPN_FILE};

// The failures window's own texts; its item runs add the numbers that step with the slot.
inline constexpr int TXT_SIM_FAILURE_IDS[] = {
    TXT_REL_TAB_GENERAL,  TXT_REL_TAB_FLIGHT,    TXT_REL_TAB_PANEL,     TXT_REL_TAB_SYSTEMS,
    TXT_REL_TAB_HYDRAULIC, TXT_REL_TAB_ENGINES_1, TXT_REL_TAB_ENGINES_2, TXT_REL_TAB_ENGINES_3,
    TXT_REL_TAB_AIRFRAME, TXT_REL_MTBF,          TXT_REL_CLEAR,         TXT_REL_VALUE_MTBF,
    TXT_REL_VALUE_MINUTES, TXT_REL_VALUE_KNOTS,  TXT_REL_VALUE_FEET,    TXT_REL_STATES,
    TXT_REL_ITEM_0,       TXT_REL_ITEM_1,        TXT_REL_ITEM_370,      TXT_REL_ITEM_371,
    TXT_REL_BLOCK_374,    TXT_REL_BLOCK_382,     TXT_REL_BLOCK_390,     TXT_REL_BLOCK_398,
    TXT_REL_BLOCK_406,    TXT_REL_BLOCK_414,     TXT_REL_BLOCK_422,     TXT_REL_BLOCK_430,
    TXT_REL_BLOCK_446,    TXT_REL_BLOCK_454};

// The failures window's runs of item texts: first number and count.
struct txt_run_struct {
  int first, count;
};
inline constexpr txt_run_struct TXT_SIM_FAILURE_RUNS[] = {
    {TXT_REL_ITEMS_8, 8},    {TXT_REL_ITEMS_17, 8},  {TXT_REL_ITEMS_326, 13},
    {TXT_REL_ITEMS_339, 10}, {TXT_REL_ITEMS_351, 7}, {TXT_REL_ITEMS_550, 12},
    {TXT_REL_ITEMS_562, 10}, {TXT_REL_ITEMS_572, 16}};

inline constexpr int TXT_SIM_WARNING_IDS[] = {
    TXT_WRN_START_RAMP, TXT_WRN_START_RUNNING,  TXT_WRN_OVER_VNE, TXT_WRN_OVER_G,
    TXT_WRN_OVER_VFE,   TXT_WRN_OVER_VLE,       TXT_WRN_RESET_ON_CRASH, TXT_WRN_TEXT,
    TXT_WRN_FRAME,      TXT_WRN_TRACK_NET,      TXT_WRN_TRACK_CPU};

inline constexpr int TXT_SIM_SPECIAL_IDS[] = {
    TXT_ACF_SHUTTLE,     TXT_ACF_TOW,         TXT_ACF_TANKER_AIRFORCE, TXT_ACF_TANKER_NAVY,
    TXT_ACF_CARRIER,     TXT_ACF_SITUATION_1, TXT_ACF_SITUATION_2,     TXT_ACF_SITUATION_3,
    TXT_ACF_REF_SPEED,   TXT_ACF_REF_ALT,     TXT_ACF_REF_HEADING,     TXT_ACF_CAR_SPEED,
    TXT_ACF_CAR_ALT,     TXT_ACF_CAR_HEADING, TXT_ACF_FOR_SPEED,       TXT_ACF_FOR_ALT,
    TXT_ACF_FOR_HEADING};

// ---- the world map, logbook, flight-plan and instructions windows ----------------------------

inline constexpr int TXT_WRL_HELP_FIRST = 250;  // five help lines, 250..254
inline constexpr int TXT_LOG_OPEN = 289;
inline constexpr int TXT_LOG_NEW = 290;
inline constexpr int TXT_LOG_HEADER = 291;
inline constexpr int TXT_PLN_RUNWAY = 149;  // after a runway end's name
inline constexpr int TXT_PLN_IFR = 207;
inline constexpr int TXT_PLN_VFR = 208;
inline constexpr int TXT_PLN_SIR = 209;
inline constexpr int TXT_PLN_MADAM = 210;
inline constexpr int TXT_PLN_DEPARTURE = 211;
inline constexpr int TXT_PLN_CRUISE = 212;
inline constexpr int TXT_PLN_ARRIVAL = 213;
inline constexpr int TXT_INS_LINE_FIRST = 901;  // four lines per tab, 901..920
inline constexpr int TXT_INS_TAB_FIRST = 930;   // five tab captions, 930..934
inline constexpr int TXT_INS_TABS = 5;
inline constexpr int TXT_INS_LINES_PER_TAB = 4;

// The map windows (16, 18, 23) and the instructor station of window 18.
inline constexpr int TXT_MAP_HEADING = 0;
inline constexpr int TXT_MAP_ALTITUDE = 1;
inline constexpr int TXT_MAP_SPEED = 2;
inline constexpr int TXT_MAP_POWER = 36;
inline constexpr int TXT_MAP_3D_HELP = 288;
inline constexpr int TXT_MAP_USER_SLOT = 530;
inline constexpr int TXT_MAP_OTHER_SLOT = 626;  // one numeric conversion: the slot number
inline constexpr int TXT_MAP_CENTRE = 588;
inline constexpr int TXT_MAP_TAB_FIRST = 800;   // 800..804 the five chart tabs
inline constexpr int TXT_INS_DATA = 573;
inline constexpr int TXT_INS_OPEN_AIRCRAFT = 574;
inline constexpr int TXT_INS_OPEN_SITUATION = 575;
inline constexpr int TXT_INS_AIRPORT = 576;
inline constexpr int TXT_INS_DATE_TIME = 577;
inline constexpr int TXT_INS_WEATHER = 578;
inline constexpr int TXT_INS_WEIGHT = 580;
inline constexpr int TXT_INS_FAILURES = 581;
inline constexpr int TXT_INS_PAUSE = 585;
inline constexpr int TXT_INS_CLEAR_PATH = 586;
inline constexpr int TXT_INS_QUIT = 587;
inline constexpr int TXT_SIM_MAP_IDS[] = {
    TXT_MAP_HEADING,       TXT_MAP_ALTITUDE,       TXT_MAP_SPEED,         TXT_MAP_POWER,
    TXT_MAP_3D_HELP,       TXT_MAP_USER_SLOT,      TXT_MAP_OTHER_SLOT,    TXT_MAP_CENTRE,
    TXT_MAP_TAB_FIRST,     TXT_MAP_TAB_FIRST + 1,  TXT_MAP_TAB_FIRST + 2, TXT_MAP_TAB_FIRST + 3,
    TXT_MAP_TAB_FIRST + 4, TXT_INS_DATA,           TXT_INS_OPEN_AIRCRAFT, TXT_INS_OPEN_SITUATION,
    TXT_INS_AIRPORT,       TXT_INS_DATE_TIME,      TXT_INS_WEATHER,       TXT_INS_WEIGHT,
    TXT_INS_FAILURES,      TXT_INS_PAUSE,          TXT_INS_CLEAR_PATH,    TXT_INS_QUIT};
inline constexpr int TXT_SIM_WORLD_MAP_IDS[] = {250, 251, 252, 253, 254};
inline constexpr int TXT_SIM_LOGBOOK_IDS[] = {TXT_LOG_OPEN, TXT_LOG_NEW, TXT_LOG_HEADER};
inline constexpr int TXT_SIM_FLIGHT_PLAN_IDS[] = {
    TXT_PLN_RUNWAY, TXT_PLN_IFR,    TXT_PLN_VFR,    TXT_PLN_SIR,
    TXT_PLN_MADAM,  TXT_PLN_DEPARTURE, TXT_PLN_CRUISE, TXT_PLN_ARRIVAL};
inline constexpr int TXT_SIM_INSTRUCTION_IDS[] = {
    901, 902, 903, 904, 905, 906, 907, 908, 909, 910, 911, 912, 913, 914,
    915, 916, 917, 918, 919, 920, 930, 931, 932, 933, 934};
// ---- weather (window 4), date and time (5), combined setup (9), airport (2) ----------------------

inline constexpr int TXT_WXR_WAVE_LENGTH = 4;
inline constexpr int TXT_WXR_WAVE_SPEED = 5;
inline constexpr int TXT_WXR_DOWNLOAD = 96;
inline constexpr int TXT_WXR_RWX_MINUTES = 97;
inline constexpr int TXT_WXR_RWX_MAX_VIS = 98;
inline constexpr int TXT_WXR_USE_RWX = 99;
inline constexpr int TXT_WXR_REPORTS = 100;
inline constexpr int TXT_WXR_CLOUD_TYPES = 101;  // list: none-thin-...-overcast, six items
inline constexpr int TXT_WXR_TOPS = 102;
inline constexpr int TXT_WXR_BASE = 103;
inline constexpr int TXT_WXR_ABOVE_FIELD = 104;
inline constexpr int TXT_WXR_TEMP_F = 105;
inline constexpr int TXT_WXR_TEMP_C = 106;
inline constexpr int TXT_WXR_PRESS_HG = 107;
inline constexpr int TXT_WXR_PRESS_MB = 108;
inline constexpr int TXT_WXR_UNIT_F = 109;  // the four unit radio buttons, 109..112
inline constexpr int TXT_WXR_UNIT_C = 110;
inline constexpr int TXT_WXR_UNIT_HG = 111;
inline constexpr int TXT_WXR_UNIT_MB = 112;
inline constexpr int TXT_WXR_METEOR_LIST = 170;
inline constexpr int TXT_WXR_METEOR = 171;
inline constexpr int TXT_WXR_WIND_ALT_2 = 172;  // highest wind layer; 173, 174 below it
inline constexpr int TXT_WXR_WIND_SPEED = 175;  // 175..179: the five wind sliders
inline constexpr int TXT_WXR_THERM_ALT = 180;
inline constexpr int TXT_WXR_THERM_PRT = 181;
inline constexpr int TXT_WXR_THERM_VVI = 182;
inline constexpr int TXT_WXR_PATCHY = 183;
inline constexpr int TXT_WXR_RUNWAY_WARM = 184;  // six runway conditions, dry first
inline constexpr int TXT_WXR_RUNWAY_FREEZING = 185;
inline constexpr int TXT_WXR_RUNWAY = 186;
inline constexpr int TXT_WXR_WAVE_HEIGHT = 187;
inline constexpr int TXT_WXR_WAVE_DIR = 188;
inline constexpr int TXT_WXR_VIS_FIRST = 217;     // 217..224 visibility words
inline constexpr int TXT_WXR_LEVEL_FIRST = 225;   // 225..229
inline constexpr int TXT_WXR_BURST_FIRST = 230;   // 230..234
inline constexpr int TXT_WXR_CHANGE_FIRST = 235;  // 235..239
inline constexpr int TXT_WXR_SLIDER_FIRST = 240;  // 240..245 the panel's six sliders
inline constexpr int TXT_WXR_RADAR = 347;
inline constexpr int TXT_WXR_NEW_SEED = 348;
inline constexpr int TXT_WXR_RANDOM = 349;
inline constexpr int TXT_WXR_TAB_WEATHER = 397;
inline constexpr int TXT_WXR_TAB_WATER = 398;
inline constexpr int TXT_WXR_PATCHY_LIST = 525;
inline constexpr int TXT_WXR_TAB_SKY = 526;

inline constexpr int TXT_TIM_SYS_TIME = 95;
inline constexpr int TXT_TIM_SYS_DATE = 169;
inline constexpr int TXT_TIM_TIME = 404;
inline constexpr int TXT_TIM_DATE = 405;
inline constexpr int TXT_TIM_MONTH_FIRST = 710;  // 710..721 the months, 722 the scale's end

inline constexpr int TXT_APT_CANCEL = 582;
inline constexpr int TXT_APT_SELECT = 246;
inline constexpr int TXT_QFL_AUTHOR = 247;
inline constexpr int TXT_QFL_DESCRIP = 248;
inline constexpr int TXT_QFL_OPEN_ACF = 249;

inline constexpr txt_run_struct TXT_SIM_WEATHER_RUNS[] = {
    {TXT_WXR_WAVE_LENGTH, 2},  {TXT_WXR_DOWNLOAD, 17},    {TXT_WXR_METEOR_LIST, 19},
    {TXT_WXR_VIS_FIRST, 29},   {TXT_WXR_RADAR, 3},        {TXT_WXR_TAB_WEATHER, 2},
    {TXT_WXR_PATCHY_LIST, 2}};
inline constexpr int TXT_SIM_TIME_IDS[] = {TXT_TIM_SYS_TIME, TXT_TIM_SYS_DATE, TXT_TIM_TIME,
                                           TXT_TIM_DATE};
inline constexpr txt_run_struct TXT_SIM_TIME_RUNS[] = {{TXT_TIM_MONTH_FIRST, 13}};
inline constexpr int TXT_SIM_AIRPORT_IDS[] = {TXT_APT_CANCEL, TXT_APT_SELECT, TXT_QFL_AUTHOR,
                                              TXT_QFL_DESCRIP, TXT_QFL_OPEN_ACF};
// The weather and time texts that are '-'-separated lists, each with its item count.
inline constexpr txt_run_struct TXT_SIM_WEATHER_LISTS[] = {
    {TXT_WXR_CLOUD_TYPES, 6}, {TXT_WXR_RUNWAY_WARM, 6}, {TXT_WXR_RUNWAY_FREEZING, 6}};
// ---- sound window (10) ------------------------------------------------------------------------

inline constexpr int TXT_SND_SOUND = 191;
inline constexpr int TXT_SND_HEADSET = 192;
inline constexpr int TXT_SND_WARNINGS = 193;
inline constexpr int TXT_SND_CHATTER = 194;
inline constexpr int TXT_SND_VOICE = 195;
inline constexpr int TXT_SND_TEXT_OUT = 196;
inline constexpr int TXT_SND_SPEECH_NOTE = 284;     // speech is available
inline constexpr int TXT_SND_NO_SPEECH_NOTE = 285;  // it is not, and...
inline constexpr int TXT_SND_NO_SPEECH_HINT = 287;  // ...what the user can do about it
inline constexpr int TXT_SND_VOLUME = 628;

inline constexpr int TXT_SIM_SOUND_IDS[] = {
    TXT_SND_SOUND, TXT_SND_HEADSET,     TXT_SND_WARNINGS,       TXT_SND_CHATTER,
    TXT_SND_VOICE, TXT_SND_TEXT_OUT,    TXT_SND_SPEECH_NOTE,    TXT_SND_NO_SPEECH_NOTE,
    TXT_SND_NO_SPEECH_HINT, TXT_SND_VOLUME};

// ---- rendering options window (11) ------------------------------------------------------------

inline constexpr int TXT_REN_DETAIL = 18;
inline constexpr int TXT_REN_FLAT_AIRPORTS = 20;
inline constexpr int TXT_REN_PANEL_AIRCRAFT = 21;
inline constexpr int TXT_REN_PANEL_VRAM = 25;
inline constexpr int TXT_REN_TEX_LEVELS = 118;  // the list of texture levels, lowest first
inline constexpr int TXT_REN_TEX_RES = 119;
inline constexpr int TXT_REN_SET_RES = 120;
inline constexpr int TXT_REN_WIDTH = 121;
inline constexpr int TXT_REN_HEIGHT = 122;
inline constexpr int TXT_REN_DEPTHS = 123;  // the list of colour depths
inline constexpr int TXT_REN_NUM_ACF = 124;
inline constexpr int TXT_REN_DRIVER_VERSION = 126;
inline constexpr int TXT_REN_TEXLITES = 127;
inline constexpr int TXT_REN_GLOAD = 128;
inline constexpr int TXT_REN_OBJECTS = 129;
inline constexpr int TXT_REN_FIRES = 130;
inline constexpr int TXT_REN_BOATS = 131;
inline constexpr int TXT_REN_MISC = 132;
inline constexpr int TXT_REN_PLANET = 134;
inline constexpr int TXT_REN_FOV = 137;
inline constexpr int TXT_REN_MIN_RATE = 138;
inline constexpr int TXT_REN_OFF_LAT_DEG = 139;
inline constexpr int TXT_REN_OFF_LAT_RAT = 140;
inline constexpr int TXT_REN_OFF_VRT_DEG = 141;
inline constexpr int TXT_REN_OFF_VRT_RAT = 142;
inline constexpr int TXT_REN_DRIVER_VENDOR = 143;
inline constexpr int TXT_REN_DRIVER_RENDERER = 144;
inline constexpr int TXT_REN_VRAM_LINE = 145;  // the video-memory line, one floating conversion
inline constexpr int TXT_REN_DEPTH = 214;
inline constexpr int TXT_REN_PANEL_DISPLAY = 400;
inline constexpr int TXT_REN_PANEL_SCENERY = 401;
inline constexpr int TXT_REN_PANEL_VIEW = 402;
inline constexpr int TXT_REN_VERT1 = 537;
inline constexpr int TXT_REN_VERT2 = 538;
inline constexpr int TXT_REN_PANEL_CLOUDS = 539;
inline constexpr int TXT_REN_SHADOWS = 540;
inline constexpr int TXT_REN_CLOUD_NUM = 541;
inline constexpr int TXT_REN_CLOUD_RAD = 542;
inline constexpr int TXT_REN_OFF_PHI_DEG = 583;
inline constexpr int TXT_REN_NETWORKS = 627;

inline constexpr int TXT_SIM_RENDERING_IDS[] = {
    TXT_REN_DETAIL,        TXT_REN_FLAT_AIRPORTS,   TXT_REN_PANEL_AIRCRAFT, TXT_REN_PANEL_VRAM,
    TXT_REN_TEX_LEVELS,    TXT_REN_TEX_RES,         TXT_REN_SET_RES,        TXT_REN_WIDTH,
    TXT_REN_HEIGHT,        TXT_REN_DEPTHS,          TXT_REN_NUM_ACF,        TXT_REN_DRIVER_VERSION,
    TXT_REN_TEXLITES,      TXT_REN_GLOAD,           TXT_REN_OBJECTS,        TXT_REN_FIRES,
    TXT_REN_BOATS,         TXT_REN_MISC,            TXT_REN_PLANET,         TXT_REN_FOV,
    TXT_REN_MIN_RATE,      TXT_REN_OFF_LAT_DEG,     TXT_REN_OFF_LAT_RAT,    TXT_REN_OFF_VRT_DEG,
    TXT_REN_OFF_VRT_RAT,   TXT_REN_DRIVER_VENDOR,   TXT_REN_DRIVER_RENDERER, TXT_REN_VRAM_LINE,
    TXT_REN_DEPTH,         TXT_REN_PANEL_DISPLAY,   TXT_REN_PANEL_SCENERY,  TXT_REN_PANEL_VIEW,
    TXT_REN_VERT1,         TXT_REN_VERT2,           TXT_REN_PANEL_CLOUDS,   TXT_REN_SHADOWS,
    TXT_REN_CLOUD_NUM,     TXT_REN_CLOUD_RAD,       TXT_REN_OFF_PHI_DEG,    TXT_REN_NETWORKS};

// ---- joystick window (14) ---------------------------------------------------------------------

inline constexpr int TXT_JOY_TAB_ASSIGN = 374;
inline constexpr int TXT_JOY_TAB_RESPONSE = 375;
inline constexpr int TXT_JOY_TAB_EQUIPMENT = 376;
inline constexpr int TXT_JOY_PANEL_RESPONSE = 403;
inline constexpr int TXT_JOY_AUTO_COORD = 162;
inline constexpr int TXT_JOY_DAMP_PITCH = 163;
inline constexpr int TXT_JOY_RESP_PITCH = 164;
inline constexpr int TXT_JOY_RESP_ROLL = 165;
inline constexpr int TXT_JOY_RESP_YAW = 166;
inline constexpr int TXT_JOY_DAMP_ROLL = 117;
inline constexpr int TXT_JOY_DAMP_YAW = 198;
inline constexpr int TXT_JOY_EQ_COLLECTIVE = 150;
inline constexpr int TXT_JOY_EQ_RADIOS = 151;
inline constexpr int TXT_JOY_EQ_THROTTLES = 152;
inline constexpr int TXT_JOY_EQ_SEAT = 153;
inline constexpr int TXT_JOY_EQ_RC = 155;
inline constexpr int TXT_JOY_EQ_MOTION = 156;
inline constexpr int TXT_JOY_HW_QUADRANT = 157;
inline constexpr int TXT_JOY_HW_QUADRANTS = 159;  // the quadrant kinds, item 0 "none"
inline constexpr int TXT_JOY_HW_YOKE = 160;
inline constexpr int TXT_JOY_HW_PEDALS = 161;
inline constexpr int TXT_JOY_PORTS = 167;  // the serial ports
inline constexpr int TXT_JOY_HW_PORT = 168;
inline constexpr int TXT_JOY_HW_BRAKE_TOGGLE = 12;
inline constexpr int TXT_JOY_HW_CONSOLE = 13;
inline constexpr int TXT_JOY_HW_SWITCHES = 17;
inline constexpr int TXT_JOY_NMEA_PORT = 28;
inline constexpr int TXT_JOY_NMEA = 29;
inline constexpr int TXT_JOY_RENDERS = 621;
inline constexpr int TXT_JOY_RENDER_DX = 622;
inline constexpr int TXT_JOY_RENDER_DY = 623;
inline constexpr int TXT_JOY_RENDER_PSI = 624;
inline constexpr int TXT_JOY_RENDER_PHI = 625;
// The assignment tab.
inline constexpr int TXT_JOY_ROLES = 3;  // the axis roles in role order, item 0 "none"
inline constexpr int TXT_JOY_REVERSE = 6;
inline constexpr int TXT_JOY_READING = 572;
inline constexpr int TXT_JOY_CALIBRATE = 589;
inline constexpr int TXT_JOY_CAL_NOTE_1 = 590;
inline constexpr int TXT_JOY_CAL_NOTE_2 = 591;
inline constexpr int TXT_JOY_CAL_NOTE_3 = 592;
inline constexpr int TXT_JOY_CAL_NOTE_4 = 593;
// The button functions' captions follow from 1000 (io/joy_functions.h).

// The data and network window (3): tabs, the grid's heading and box captions, the element-report
// switches, the data rate, this machine's address lines, the destinations' captions and use box,
// and the graph's two fields.
inline constexpr int TXT_DAT_TAB_SETS = 8;
inline constexpr int TXT_DAT_TAB_GRAPH = 372;
inline constexpr int TXT_DAT_TAB_MULTI = 373;
inline constexpr int TXT_DAT_TAB_OTHER = 263;
inline constexpr int TXT_DAT_GRID_HEADING = 255;
inline constexpr int TXT_DAT_BOX_UDP = 533;
inline constexpr int TXT_DAT_BOX_DISK = 534;
inline constexpr int TXT_DAT_BOX_GRAPH = 535;
inline constexpr int TXT_DAT_BOX_SCREEN = 536;
inline constexpr int TXT_DAT_REPORT_PROPS = 113;
inline constexpr int TXT_DAT_REPORT_WINGS = 114;
inline constexpr int TXT_DAT_REPORT_MISC = 115;
inline constexpr int TXT_DAT_RATE = 116;
inline constexpr int TXT_DAT_ADDRESS_1 = 256;
inline constexpr int TXT_DAT_ADDRESS_2 = 257;
inline constexpr int TXT_DAT_ADDRESS_3 = 258;
inline constexpr int TXT_DAT_DEST_FIRST = 266;  // 266..278: first caption lines
inline constexpr int TXT_DAT_DEST_LAST = 278;
inline constexpr int TXT_DAT_DEST2_FIRST = 700;  // 700..708: second caption lines
inline constexpr int TXT_DAT_DEST2_LAST = 708;
inline constexpr int TXT_DAT_OTHER_UDP = 15;
inline constexpr int TXT_DAT_OTHER_UDP_2 = 925;
inline constexpr int TXT_DAT_USE = 709;
inline constexpr int TXT_DAT_ZOOM = 281;
inline constexpr int TXT_DAT_LEFT_TIME = 282;

inline constexpr int TXT_SIM_DATA_IDS[] = {
    TXT_DAT_TAB_SETS,     TXT_DAT_TAB_GRAPH,    TXT_DAT_TAB_MULTI,   TXT_DAT_TAB_OTHER,
    TXT_DAT_GRID_HEADING, TXT_DAT_BOX_UDP,      TXT_DAT_BOX_DISK,    TXT_DAT_BOX_GRAPH,
    TXT_DAT_BOX_SCREEN,   TXT_DAT_REPORT_PROPS, TXT_DAT_REPORT_WINGS, TXT_DAT_REPORT_MISC,
    TXT_DAT_RATE,         TXT_DAT_ADDRESS_1,    TXT_DAT_ADDRESS_2,   TXT_DAT_ADDRESS_3,
    266, 267, 268, 269, 270, 271, 272, 273, 274, 275, 276, 277, 278,
    700, 701, 702, 703, 704, 705, 706, 707, 708,
    TXT_DAT_OTHER_UDP,    TXT_DAT_OTHER_UDP_2,  TXT_DAT_USE,         TXT_DAT_ZOOM,
    TXT_DAT_LEFT_TIME};

inline constexpr int TXT_SIM_JOYSTICK_IDS[] = {
    TXT_JOY_TAB_ASSIGN,    TXT_JOY_TAB_RESPONSE,    TXT_JOY_TAB_EQUIPMENT, TXT_JOY_PANEL_RESPONSE,
    TXT_JOY_AUTO_COORD,    TXT_JOY_DAMP_PITCH,      TXT_JOY_RESP_PITCH,    TXT_JOY_RESP_ROLL,
    TXT_JOY_RESP_YAW,      TXT_JOY_DAMP_ROLL,       TXT_JOY_DAMP_YAW,      TXT_JOY_EQ_COLLECTIVE,
    TXT_JOY_EQ_RADIOS,     TXT_JOY_EQ_THROTTLES,    TXT_JOY_EQ_SEAT,       TXT_JOY_EQ_RC,
    TXT_JOY_EQ_MOTION,     TXT_JOY_HW_QUADRANT,     TXT_JOY_HW_QUADRANTS,  TXT_JOY_HW_YOKE,
    TXT_JOY_HW_PEDALS,     TXT_JOY_PORTS,           TXT_JOY_HW_PORT,       TXT_JOY_HW_BRAKE_TOGGLE,
    TXT_JOY_HW_CONSOLE,    TXT_JOY_HW_SWITCHES,     TXT_JOY_NMEA_PORT,     TXT_JOY_NMEA,
    TXT_JOY_RENDERS,       TXT_JOY_RENDER_DX,       TXT_JOY_RENDER_DY,     TXT_JOY_RENDER_PSI,
    TXT_JOY_RENDER_PHI,    TXT_JOY_ROLES,           TXT_JOY_REVERSE,       TXT_JOY_READING,
    TXT_JOY_CALIBRATE,     TXT_JOY_CAL_NOTE_1,      TXT_JOY_CAL_NOTE_2,    TXT_JOY_CAL_NOTE_3,
    TXT_JOY_CAL_NOTE_4};
