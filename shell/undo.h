// The editors' undo stack: whole snapshots of the editable state, taken and put back by the
// program's save_undo and restore_undo hooks (shell/program_hooks.h), so the stack knows nothing
// of what a snapshot holds.
//
// A command is bracketed: UNDO_BeginCommand snapshots the state before the change, then
// UNDO_CompleteCommand keeps that snapshot on the undo list or UNDO_AbortCommand puts the state
// back from it. The history lives for the run; at most UNDO_LIMIT records stay after a command
// completes. Main thread only.
#pragma once
#include <cstdint>
#include <set>
#include <string>
#include <vector>

// One snapshot; what goes into the fields (and for which window) is the program's business.
struct xundo_t {
  std::string cmd;  // the command's name, e.g. "Nudge instruments."
  std::vector<std::int32_t> ins_type;
  std::vector<float> ins_size, ins_x, ins_y;
  std::vector<std::uint8_t> ins_specs;  // the slots' side and bus flags travel with them
  std::set<int> selection;
  // Commands that replace the whole panel also keep the settings that come with a panel (its
  // class, HUD and custom gauges), as the program packs them; empty for every other command.
  std::vector<std::uint8_t> panel_setup;
  std::vector<float> body_X, body_Y, body_Z;
  std::vector<std::uint8_t> body_l;
};

inline constexpr int UNDO_LIMIT = 40;

// Starts a command named `name`: the state now becomes its snapshot. Beginning while a command is
// in progress replaces that command's snapshot.
void UNDO_BeginCommand(const char* name);
// Keeps the command in progress (if any) as the newest undo record; in every case ends the
// command, empties the redo list and trims the undo list to UNDO_LIMIT records.
void UNDO_CompleteCommand();
// Puts the state back as it was at the begin of the command in progress (if any) and ends it.
void UNDO_AbortCommand();
// Undo and redo one record; on an empty list nothing happens and no snapshot is taken.
void UNDO_Undo();
void UNDO_Redo();
// Empties both lists; a command in progress stays in progress.
void UNDO_PurgeUndo();

// What the lists hold, for the windows that show them and for tests.
int UNDO_undo_count();
bool UNDO_command_in_progress();
// The name of the next record to undo ("" when none).
std::string UNDO_next_undo_name();

// A command that begins when made and completes at commit(); left without a commit (an early
// return, an exception) it aborts, so a half-done edit never stays.
class UNDO_Command {
 public:
  explicit UNDO_Command(const char* name);
  ~UNDO_Command();
  UNDO_Command(const UNDO_Command&) = delete;
  UNDO_Command& operator=(const UNDO_Command&) = delete;
  void commit();

 private:
  bool done_ = false;
};
