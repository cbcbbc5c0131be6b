// Alerts: the one way every layer reports a problem. A worker thread's alert travels to the main
// thread as an XException; on the main thread it is shown (by the window shell's display once it
// is plugged in, else as text on stderr and in "Error.out"); a fatal one is logged with the
// source position, shuts the program down without saving and ends the process with exit code 1.
#include "core/alert.h"

#include <cstdio>
#include <cstdlib>
#include <iostream>

#include "core/atmosphere_struct.h"
#include "core/hl_thread.h"
#include "core/hl_types.h"
#include "core/mem_map.h"
#include "core/mnw_struct.h"
#include "core/program.h"

int in_alert = 0;

static alert_display_fn g_alert_display = nullptr;
static alert_shutdown_fn g_alert_shutdown = nullptr;

alert_display_fn MACIBM_set_alert_display(alert_display_fn display) {
  alert_display_fn old = g_alert_display;
  g_alert_display = display;
  return old;
}

void MACIBM_set_alert_shutdown(alert_shutdown_fn shutdown) { g_alert_shutdown = shutdown; }

// The error log when start-up has opened it; stderr before that, so nothing is lost.
static std::ostream& error_log() {
  if (xer.is_open()) return xer;
  return std::cerr;
}

static void write_report(std::ostream& out, const alert_report_struct& r) {
  out << "file: " << r.file << ", line: " << r.line << "\n";
  for (const std::string& l : r.lines) out << l << "\n";
}

// Shown without a window: the four lines joined by blank lines, as the message box shows them.
static void show_headless(const alert_report_struct& r) {
  std::string text = r.lines[0] + "\n\n" + r.lines[1] + "\n\n" + r.lines[2] + "\n\n" + r.lines[3];
  std::cerr << "Corvessa Message: " << text << std::endl;
  if (r.type != ALERT_FATAL && xer.is_open()) {
    xer << text << "\n";
    xer.flush();
  }
}

void __MACIBM_alert(int close_to, const std::string& C_string1, const std::string& C_string2,
                    const std::string& C_string3, const std::string& C_string4, int type,
                    const char* file, int line) {
  // A worker's alert also comes back while shut-down waits for the worker: shown there it would
  // wait for the user, and a fatal one would run the shut-down on the worker being waited for.
  if ((THREAD_IsInited() && !THREAD_IsMainThread()) || THREAD_IsWorkerThread())
    throw XException(C_string1, C_string2, C_string3, C_string4, file, line);

  alert_report_struct report{close_to, {C_string1, C_string2, C_string3, C_string4}, type,
                             file ? file : "", line};

  if (in_alert) {
    std::ostream& log = error_log();
    log << "Secondary eror:\n";
    write_report(log, report);
    log.flush();
    std::exit(1);
  }
  if (mnw.top_win == ALERT_WINDOW) return;
  in_alert = 1;

  if (type == ALERT_FATAL) {
    std::ostream& log = error_log();
    write_report(log, report);
    // Where the scenery region was, so a crash report says where the flight went wrong.
    if (is_sim()) {
      log << "lat sou=" << env.lat_sou << "\n";
      log << "lon wes=" << env.lon_wes << "\n";
    }
    log.flush();
  }

  if (g_alert_display)
    g_alert_display(report);
  else
    show_headless(report);

  if (type == ALERT_FATAL) {
    g_done = 1;
    if (g_alert_shutdown) g_alert_shutdown();
    // A failure the user was told about is no crash: no signal and no core dump, but still a
    // failing exit code for scripts, the one the secondary alert uses. The shut-down closed the
    // logs (a program that registered none still leaves its log complete). Static destructors do
    // not run: the alert may have come from anywhere, with any lock held, as abort left it.
    if (xer.is_open()) xer.close();
    std::cout.flush();
    std::cerr.flush();
    std::fflush(nullptr);
    std::_Exit(1);
  }
  in_alert = 0;
}
