// The quit watchdog: a quit request (SIGINT, SIGTERM) ends the run even when the main thread is
// stuck in one long frame (a picture the software renderer takes seconds over, a region load).
//
// All input, simulation and drawing run on the main thread, which looks at the request only
// between frames. The request therefore also wakes a thread of its own here. When the main thread
// takes the request (or begins its orderly shut-down) within PLAT_QUIT_GRACE_S, the watchdog stands
// down and the orderly quit saves everything. Otherwise the watchdog runs the program's keep step
// (what must not be lost: the logbook, the preferences, the logs' buffers) on its own thread and
// ends the process with 128 + the signal's number, as a shell reports a run a signal ended.
//
// Exactly one of the two saves: PLAT_quit_begin_orderly and the watchdog's decision exclude each
// other, and a main thread that arrives while the watchdog saves waits there until the process
// ends. The keep step runs while the main thread is still inside its frame: it may touch only what
// that frame cannot be writing (files written through the program's own writers, stream buffers),
// never the window, GL, sound or plug-ins.
#pragma once

// From the request to the watchdog's decision.
inline constexpr double PLAT_QUIT_GRACE_S = 1.5;

// What the watchdog saves before it ends the process; null (the default) saves nothing. Set once
// at start-up, before quit signals are caught. It must not throw and must not call
// PLAT_quit_begin_orderly.
void PLAT_set_quit_keep(void (*keep)());

// Arms the watchdog: starts its thread, once per process (later calls do nothing). A program arms
// it when its frames begin. Start-up is left alone: a request during it is taken by the first
// frame, once what a quit saves has been loaded (a logbook saved earlier would replace the
// pilot's with an empty one), so a request made before arming counts from here.
void PLAT_quit_watch_start();

// A quit request was made by signal `sig`: the grace period starts (from arming, when the
// watchdog is not armed yet). Async-signal-safe (the signal handler calls it); only the first
// request counts, later ones neither restart nor shorten it.
void PLAT_quit_watch_request(int sig);

// The main thread takes the program's end over (it took the quit request, or its shut-down
// begins): from here on the watchdog stands down, also for requests that come later. When the
// watchdog has already decided to end the process, this call never returns. Any thread.
void PLAT_quit_begin_orderly();

// Ends the watchdog's thread (it stands down as at an orderly end) and waits for it; nothing when
// this process never armed it. Called by the platform's shut-down.
void PLAT_quit_watch_end();
