// The one error convention: four lines, a type, the source file and line.
#pragma once
#include <string>

// Alert types: 0 language chooser, 1 and 2 a message that waits for the user, 3 fatal.
enum { ALERT_LANG = 0, ALERT_NOTE = 1, ALERT_WARN = 2, ALERT_FATAL = 3 };

// The window id of the alert (and language chooser) while it is open.
inline constexpr int ALERT_WINDOW = 996;

void __MACIBM_alert(int close_to, const std::string& C_string1, const std::string& C_string2,
                    const std::string& C_string3, const std::string& C_string4, int type,
                    const char* file, int line);

// What an alert shows once it has passed the thread and nesting checks. Until the window shell
// plugs in its drawn alert window, the shown form is a line on stderr and in "Error.out".
struct alert_report_struct {
  int close_to;
  std::string lines[4];
  int type;
  std::string file;
  int line;
};
using alert_display_fn = void (*)(const alert_report_struct& report);

// Replaces how an alert is shown (the shell's window, or a test's recorder); null restores the
// headless form. Returns the previous display.
alert_display_fn MACIBM_set_alert_display(alert_display_fn display);

// The shut-down a fatal alert runs before it ends the process with code 1 (registered by start-up).
using alert_shutdown_fn = void (*)();
void MACIBM_set_alert_shutdown(alert_shutdown_fn shutdown);

// 1 while an alert is being shown.
extern int in_alert;
