// What tests, benchmarks and fuzz targets put in the platform's place: a clock that moves per
// frame, a calendar and a sleep that never wait, files held in memory, saves that fail at one
// step, scripted keyboards, boxes and browsers that are only recorded, windows that refuse to
// open. The programs never call these; each setting stays until it is set back.
#pragma once
#include <cstddef>
#include <string>

#include "platform/clock.h"

// ---- clocks ----------------------------------------------------------------------------------

// Makes PLAT_seconds answer `now()` (tests step it per frame instead of waiting); null restores
// the real clock. Safe to call while other threads read the clock.
void PLAT_set_clock(double (*now)());
// Makes PLAT_calendar answer `now(utc)`; null restores the system's calendar.
void PLAT_set_calendar(plat_calendar_struct (*now)(bool utc));
// PLAT_sleep_seconds calls `sleep` instead of waiting; null restores the real sleep.
void PLAT_set_sleep(void (*sleep)(double s));

// ---- processors ------------------------------------------------------------------------------

// A count that takes the system's place in PLAT_processor_count until it is set back to 0, so
// tests can choose the thread pool's size.
void PLAT_set_processor_count(int count);

// ---- files -----------------------------------------------------------------------------------

// Makes PLAT_app_folder answer `folder` (a trailing '/' is added when missing); empty restores the
// executable's own folder.
void PLAT_set_app_folder_override(const std::string& folder);

// Makes every following save fail at one step, so tests can show what a failed save leaves
// behind (they run as root, where permissions cannot make a save fail).
enum plat_save_fault_enum {
  PLAT_FAULT_NONE = 0,
  PLAT_FAULT_WRITE,
  PLAT_FAULT_FLUSH,
  PLAT_FAULT_RENAME
};
void PLAT_set_save_fault(plat_save_fault_enum fault);

// While set, `path` (exactly as given) exists as a file holding `bytes`: an input stream opened on
// it reads them, a mapping of it views them in place, and the existence tests and case resolution
// find it; nothing else sees it, and a file of that name on the disk is hidden. Null ends it. Fuzz
// targets hand a reader its input this way, through the reader's own open, without a file written
// and read back per input.
// `bytes` must outlive the reads; set it while no other thread opens files.
void PLAT_set_memory_file(const std::string& path, const std::string* bytes);

// Files up to `limit` bytes are read into copies instead of mapped (PLAT_MAP_COPY_LIMIT in the
// programs); 0 maps every file, for tests that watch a reader let go of its mapping. Returns the
// previous limit.
size_t PLAT_set_map_copy_limit(size_t limit);

// ---- the program window ----------------------------------------------------------------------

// False: the program window's swaps are not paced (read when a window opens or changes its mode).
void PLAT_set_frame_pacing(bool on);

// Called once at the start of each PLAT_poll_event batch, before input is gathered, so a test
// script can look at the shell's state and push the next events (null = none).
void PLAT_set_frame_hook(void (*hook)());

// Makes PLAT_modifiers answer `mods` instead of the keyboard (-1 = the keyboard again), for tests
// and scripts that drive a program without a real keyboard.
void PLAT_set_modifiers_override(int mods);

// Replaces the message box (null = the real one); the hook gets the title and the text.
void PLAT_set_message_box_hook(void (*hook)(const std::string& title, const std::string& text));

// Replaces the browser opener (null = the real one); the hook's result is the call's result.
void PLAT_set_url_hook(bool (*hook)(const std::string& url));

enum plat_fail_enum {
  PLAT_FAIL_NONE = 0,
  PLAT_FAIL_MODE,    // every display-mode change is refused
  PLAT_FAIL_CONTEXT  // window and context creation fails
};
// Makes the following window calls fail as named, until PLAT_FAIL_NONE.
void PLAT_force_failure(int what);

// ---- the quit watchdog -----------------------------------------------------------------------

// The watchdog's grace period from here on (a negative value restores PLAT_QUIT_GRACE_S). Read
// when a request arrives: 0 makes the watchdog decide at once, so a test can set it against the
// main thread's orderly start without waiting.
void PLAT_set_quit_grace(double s);
