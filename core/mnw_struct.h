// The main-window and run record: the open window and its geometry, the screen mode, this
// frame's mouse and keyboard state, the frame clocks and pulse flags, the sound and movie
// switches, the data-output selections and every joystick, cockpit-hardware and equipment value.
//
// One global instance, `mnw` (defined with the other globals). Zero at load; the window shell's
// start-up clears it with memset, sets the resolution defaults and reads the resolution
// preferences; the simulator then sets its own defaults and reads its main preferences. The
// window procedure writes the input fields as messages arrive and the frame loop writes the
// clocks and pulses; everything runs on the main thread, so nothing here needs a lock.
// Logical units are those of the 1024 x 768 screen, y upwards; times are seconds.
#pragma once
#include <type_traits>

inline constexpr int MNW_KEY_COMMANDS = 97;   // entries of the key table
inline constexpr int MNW_DATA_SETS = 200;     // data-output selection switches per kind
inline constexpr int MNW_PART_REPORTS = 3;    // element-report switches
inline constexpr int MNW_RAW_AXES = 24;       // raw joystick axis slots
inline constexpr int MNW_AXIS_ROLES = 32;     // axis functions a raw axis can drive
inline constexpr int MNW_CURVE_AXES = 3;      // pitch, roll, yaw response settings
inline constexpr int MNW_BUTTONS = 120;       // joystick and hardware button slots
inline constexpr int MNW_PFC_THROTTLES = 9;   // throttle inputs of the cockpit hardware

struct mnw_struct {
  // Window and screen mode.
  void* window;                    // the main window, opaque to everything but the platform
  int top_win;                     // open window id: -1 start screen, 0 main view, 2..24, 991..999
  float win_x, win_y;              // lower-left corner of the open window, the 2-D origin
  float win_dx, win_dy;            // size of the open window
  int x_res_req, y_res_req, col_res_req, set_res_req;  // requested mode, saved with the prefs
  int x_res_now, y_res_now, col_res_now, set_res_now;  // mode in use, pixels and bits
  int tex_res;                     // texture-resolution setting 0..5
  float xy_scale;                  // window pixels per logical unit, at least 1
  float x_off, y_off;              // margins of the logical screen inside the window
  float x1_pix, y1_pix, x2_pix, y2_pix;  // visible logical rectangle / 3-D view rectangle
  float x1_rat, y1_rat, x2_rat, y2_rat;  // frustum extents of the 3-D view
  int lang;                        // interface language 0..6, -1 none chosen
  int keylist_up;                  // key list shown at start
  int map_is_3d;                   // the map window shows its 3-D view
  int search_type;                 // kind the identifier-entry list looks up (1 airports)

  // Mouse and keyboard, this frame.
  float mx, my;                    // mouse position
  int mouse_clicked;               // a button went down this frame
  int mouse_double_clicked;        // within 0.25 s of the previous button-down
  int mouse_lifted;                // a button went up this frame
  int now_dragging;                // a button is held, the click frame included
  int delay_dragging;              // a button has been held for more than 0.25 s
  int mouse_wheel;                 // wheel notches not yet consumed, positive away from the user
  float m_move_time, m_down_time;  // real_time of the last movement and button-down
  int key_hit;                     // a key went down this frame
  int key_pressed;                 // character of the last key
  int any_key_is_down;
  int entry_field;                 // text field that has the keyboard, -1 none
  int cursor_type;                 // cursor shape to draw this frame, 0 the system cursor
  int menu_up;                     // open pull-down menu, -1 none
  int mouse_is_joy;                // the mouse flies the aircraft
  int typing_message;              // a network message is being typed
  char key[MNW_KEY_COMMANDS];      // keyboard character bound to each key command

  // Clocks and pulses.
  float real_time;                 // wall seconds since the first painted frame
  float totl_time;                 // simulated seconds; stands still while paused
  float miss_time;                 // seconds since the flight started
  float zulu_time, locl_time;      // seconds of the day
  int locl_date_jan1;              // day of the year, 1 January is 0
  int use_sys_time;                // take date and time from the system clock
  float timr_time;                 // elapsed-time timer, 0..3600
  int timer_running;
  float hobs_time;                 // airframe time of the user's aircraft
  float dis_travelled;             // metres flown
  float prd_FM;                    // flight-model period of the frame, 0.001..0.08
  float prd_UI;                    // frame period while a program window is open
  float prd_wall;                  // wall seconds a frame takes, over the last half second or
                                   // the last frame if longer; 0 until measured
  float prd_max;                   // longest acceptable flight-model period
  float rt_rat_FM, rt_rat_UI;      // measured-to-smoothed period ratios
  float pulse_alpha;               // blinking brightness of this frame
  int first_miss_cycle;            // 1 until the first update of a new flight has run
  int puff01, puff02, puff05, puff1, puff2, puff5, puff10, puff20, puff40;  // 1 on the frame
                                   // that starts a new period of 10 s .. 0.025 s

  // Run state and tracing.
  int paused;
  int replay_mode;                 // 0 flying, else the replay state
  int cyc_out;                     // write a one-cycle force report
  int track_cpu;                   // time each section of the frame
  int track_net;                   // network trace

  // Sound and speech.
  int sound_avail, sound_on;
  int voice_avail, voice_on;
  int headset_on;
  int radio_chatter_on;
  float vol_rat;                   // master volume ratio

  // Screen movies.
  int has_QT_movie;                // recording is possible
  int movie_take;                  // take counter, 0 after a new file is chosen
  int movie_in_prog;
  int movie_dx, movie_dy;          // frame size in pixels
  float movie_framerate;           // frames per second

  // Data output, indexed by data-set number.
  int Binet[MNW_DATA_SETS];        // send over UDP
  int Bdisk[MNW_DATA_SETS];        // write to the data file
  int Bgraf[MNW_DATA_SETS];        // graph
  int Breal[MNW_DATA_SETS];        // show on screen
  int disk_out;
  int Psumm[MNW_PART_REPORTS];     // element-report switches
  int bps_snd, bps_rcv;            // bytes sent and received since the last report

  // Pilot inputs.
  float YK_ptch, YK_roll, YK_hdng;  // yoke and pedals, -1..1
  float AS_ptch, AS_roll, AS_hdng;  // artificial-stability inputs

  // Joysticks: raw slots, calibration, roles and buttons.
  float joy_raw_dat[MNW_RAW_AXES];
  float lo_raw_dat[MNW_RAW_AXES], hi_raw_dat[MNW_RAW_AXES];  // calibration range per slot
  int joy_AXIS_use[MNW_RAW_AXES];  // role of each raw slot, 0 none
  int joy_rev_axis[MNW_RAW_AXES];
  float axis[MNW_AXIS_ROLES];      // value of each role this frame
  int assigned[MNW_AXIS_ROLES];    // some slot drives the role this frame
  float joy_null_rat[MNW_CURVE_AXES], joy_power_rat[MNW_CURVE_AXES];
  float damp_rat[MNW_CURVE_AXES];  // artificial stability: pitch, roll, yaw; 0 off
  int n_button_pressed[MNW_BUTTONS], o_button_pressed[MNW_BUTTONS];  // this and last frame
  int joy_BUTN_use[MNW_BUTTONS];   // button function of each slot, 0 none
  int has_joy;                     // an assigned axis has moved
  int fire_key_is_down, starter_key_is_down;

  // Equipment fitted, chosen in the joystick window and saved with the prefs.
  int eq_ped_nobrk, eq_ped_wibrk;
  int eq_FLcollec, eq_FLradios, eq_FLthroquad;
  int eq_VRFseat, eq_rcjoy, eq_eDimensional;
  int eq_pfc_yoke, eq_pfc_pedals;
  int eq_pfc_throt;                // throttle-quadrant configuration, 0 none
  int eq_pfc_centercon, eq_pfc_switches, eq_pfc_brake_tog;
  int eq_NMEA;
  int PFC_found;                   // bytes have arrived from the cockpit hardware
  float PFC_thro_min[MNW_PFC_THROTTLES], PFC_thro_max[MNW_PFC_THROTTLES];
};

static_assert(std::is_trivially_copyable_v<mnw_struct>);

// Defined with the other globals in core/hl_types.cpp.
extern mnw_struct mnw;

// The period of the frames as a person sees them: the wall clock's once measured, else the
// flight model's.
inline float MNW_seen_period(const mnw_struct& m) {
  return m.prd_wall > 0.0f ? m.prd_wall : m.prd_FM;
}
