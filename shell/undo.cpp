// The editors' undo stack.
#include "shell/undo.h"

#include "shell/program_hooks.h"
#include "shell/undo_internal.h"

namespace {

// Keeps two stacks of state snapshots and moves records between them: undo and redo are the same
// step run in opposite directions. A command holds its before-snapshot in sCommand, outside both
// stacks, until it completes or aborts. With no hooks installed the records still move, but carry
// only the name.
std::vector<xundo_t> sUndo;  // oldest first; back() is the next to undo
std::vector<xundo_t> sRedo;  // oldest first; back() is the next to redo
xundo_t sCommand;
bool sCommandInProgress = false;

void undo_take_snapshot(xundo_t* rec) {
  if (auto save = MACIBM_program_hooks().save_undo) save(rec);
}

void undo_put_back(const xundo_t* rec) {
  if (auto restore = MACIBM_program_hooks().restore_undo) restore(rec);
}

// Moves the newest record of `from` back into the state, after the state now went onto `to`.
void undo_swap_newest(std::vector<xundo_t>& from, std::vector<xundo_t>& to) {
  if (from.empty()) return;
  xundo_t now;
  now.cmd = from.back().cmd;
  undo_take_snapshot(&now);
  to.push_back(std::move(now));
  undo_put_back(&from.back());
  // Dropped last, because the restore above still reads this record in place.
  from.pop_back();
}

}  // namespace

void UNDO_BeginCommand(const char* name) {
  sCommand = xundo_t{};
  sCommand.cmd = name ? name : "";
  undo_take_snapshot(&sCommand);
  sCommandInProgress = true;
}

void UNDO_CompleteCommand() {
  if (sCommandInProgress) sUndo.push_back(std::move(sCommand));
  // A moved-from record has unspecified contents, so it is reset here.
  sCommand = xundo_t{};
  sCommandInProgress = false;
  sRedo.clear();
  // With 41 records the single oldest one goes.
  if (sUndo.size() > static_cast<size_t>(UNDO_LIMIT))
    sUndo.erase(sUndo.begin(), sUndo.end() - UNDO_LIMIT);
}

void UNDO_AbortCommand() {
  if (sCommandInProgress) undo_put_back(&sCommand);
  sCommand = xundo_t{};
  sCommandInProgress = false;
}

void UNDO_Undo() { undo_swap_newest(sUndo, sRedo); }

void UNDO_Redo() { undo_swap_newest(sRedo, sUndo); }

void UNDO_PurgeUndo() {
  sUndo.clear();
  sRedo.clear();
}

int UNDO_undo_count() { return static_cast<int>(sUndo.size()); }
int UNDO_redo_count() { return static_cast<int>(sRedo.size()); }
bool UNDO_command_in_progress() { return sCommandInProgress; }
std::string UNDO_next_undo_name() { return sUndo.empty() ? std::string() : sUndo.back().cmd; }

UNDO_Command::UNDO_Command(const char* name) { UNDO_BeginCommand(name); }

UNDO_Command::~UNDO_Command() {
  if (!done_) UNDO_AbortCommand();
}

void UNDO_Command::commit() {
  // A second commit must not reach UNDO_CompleteCommand, which would empty the redo list again and
  // could complete a command begun since.
  if (done_) return;
  done_ = true;
  UNDO_CompleteCommand();
}
