// Screen movies: the recorder that start-up, the frame loop and shut-down drive, the toggle the
// simulator's key and menu command call, and the movie settings window.
//
// A recording runs from MOV_startrecord (which opens the movie file, under a hidden temporary
// name until it is finished) to a successful MOV_stoprecord or MOV_close. While it runs, every
// frame whose interval has passed is captured just before the buffer swap (MOV_capture: the back
// buffer's lower-left 1024 x 1024 pixels into texture reference 340), then after the swap drawn
// scaled to movie_dx x movie_dy in window pixels at (0, 0), read back and handed to the encoder
// (MOV_addframe). Frames that come too soon are neither captured nor encoded.
//
// Nothing that goes wrong while recording ends the program: a failure to create, write or finish
// the movie is a type-2 alert after the recording has been stopped and cleaned up (no file left,
// reference 340 unloaded, movie_in_prog 0), so the next toggle can start again.
//
// State: the mnw fields has_QT_movie, movie_take, movie_in_prog, movie_dx, movie_dy,
// movie_framerate and the stl fields movie_entered_name, movie_entered_path, movie_actual_path;
// the open movie and its clock live in this module. Main thread only, GL context current for
// everything that draws (MOV_toggle, MOV_capture, MOV_addframe, manage_mov).
#pragma once
#include <string>

// Texture reference the screen is captured into, and the side of that texture.
inline constexpr int MOV_CAPTURE_REF = 340;
inline constexpr int MOV_CAPTURE_SIDE = 1024;

// Units of the movie's time scale per second.
inline constexpr int MOV_TIMESCALE = 600;
// The longest a frame lasts in the movie, in time-scale units (a tenth of a second).
inline constexpr int MOV_DURATION_MAX = 60;

// Sets has_QT_movie: 1 when movies can be encoded, else 0. Forgets any earlier recording state.
void MOV_init();
// Starts a recording, or stops the running one (not within its first second). Does nothing when
// movies cannot be encoded.
void MOV_toggle();
void MOV_startrecord();
// Ends the running recording and saves its file; ignored within the recording's first second.
void MOV_stoprecord();
// Before the swap: captures the frame when one is due.
void MOV_capture();
// After the swap: scales, reads back and adds the frame captured before it.
void MOV_addframe();
// At shut-down: finishes a running recording into its file, whatever its age.
void MOV_close();

// The recorder's type-2 alert: the stage, the movie's path, a hint, and the library's error
// number in parentheses with its message.
void MOV_alert(const std::string& msg, const std::string& file, const std::string& code, int err,
               const std::string& err_text);

// The movie settings window, drawn and operated for one frame.
void manage_mov();

// ---- decisions, for tests ----------------------------------------------------------------------

// Whether a frame at `now` (seconds) is added after the last added one at `prev`, and for how
// many time-scale units it lasts: (now - prev) x 600 cut to an integer, within 1 to 60.
struct mov_frame_timing_struct {
  bool add;
  int duration;
};
mov_frame_timing_struct MOV_frame_timing(double now, double prev, float framerate);

// The file of take `take`: "<path> take-N.mov", where an entered path beginning with '/' is used
// as it is and any other is taken inside the program folder `app_folder` (':' separators after
// it become '/').
std::string MOV_take_path(const std::string& app_folder, const std::string& entered_path,
                          int take);

// The next take number after `take` whose file does not exist yet.
int MOV_next_take(const std::string& app_folder, const std::string& entered_path, int take);

// 1 while a movie file is open.
int MOV_has_movie();

// The pause between creating the file and the first frame (one second); tests replace it so
// that they never wait. Null restores the real pause.
using mov_wait_fn = void (*)(double seconds);
void MOV_set_start_wait(mov_wait_fn wait);
