// The setting windows' managers by window id: while a window is open the driver draws the plain
// background and then the one manager listed for it. An id without a manager shows the
// background only. Main thread.
#pragma once

using window_manager_fn = void (*)();

// The manager of window `top_win`, or null.
window_manager_fn WINDOW_manager(int top_win);
