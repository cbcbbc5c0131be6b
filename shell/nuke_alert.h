// The save-changes prompt of the editing programs: asked before a command would discard unsaved
// work, it names the document and offers to save it, to go on without saving and, when the
// caller allows, to cancel. The caller does the saving; the prompt only answers.
//
// The prompt is the shell's window 997 with its own frames through MACIBM_event_proc, so the
// program's APP_update is not called while it is open. Main thread only.
#pragma once
#include <string>

// The prompt's window id.
inline constexpr int NUKE_ALERT_WINDOW = 997;

// Its language texts: the question (text 610, the name, a blank, text 611) and the buttons.
inline constexpr int TXT_NUKE_SAVE = 607;           // answer 1
inline constexpr int TXT_NUKE_DONT_SAVE = 608;      // answer 2
inline constexpr int TXT_NUKE_CANCEL = 609;         // answer 3
inline constexpr int TXT_NUKE_QUESTION = 610;       // before the document's name
inline constexpr int TXT_NUKE_QUESTION_END = 611;   // after it
inline constexpr int TXT_NUKE_IDS[] = {TXT_NUKE_SAVE, TXT_NUKE_DONT_SAVE, TXT_NUKE_CANCEL,
                                       TXT_NUKE_QUESTION, TXT_NUKE_QUESTION_END};

// The answers.
enum { NUKE_SAVE = 1, NUKE_DONT_SAVE = 2, NUKE_CANCEL = 3 };

// The question as drawn for the document `name`.
std::string MACIBM_nuke_question(const std::string& name);

// Asks about the document `name` until answered: 1 save, 2 go on without saving, 3 cancel (the
// third button exists only with allow_cancel nonzero) or the window closed in another way. The
// buttons are tested in that order, so one frame never answers twice.
int MACIBM_nuke_alert(const std::string& name, int allow_cancel);
