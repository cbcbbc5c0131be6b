// The undo stack over a fake editor state (a vector of ints) behind the program's two snapshot
// hooks.
#include "shell/undo.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "shell/program_hooks.h"
#include "shell/undo_internal.h"

namespace {

// The state under edit. The hooks copy it whole into and out of a record, so a test changes it
// directly between begin and complete.
std::vector<int> g_undo_state;
// Counted so that a test can tell whether a hook ran, which an unchanged state alone would not
// show.
int g_undo_saves = 0, g_undo_restores = 0;

void undo_fake_save(xundo_t* rec) {
  ++g_undo_saves;
  rec->ins_type.assign(g_undo_state.begin(), g_undo_state.end());
}
void undo_fake_restore(const xundo_t* rec) {
  ++g_undo_restores;
  g_undo_state.assign(rec->ins_type.begin(), rec->ins_type.end());
}

// One complete edit: the state gains `value` at its end.
void undo_edit(int value) {
  UNDO_BeginCommand("Add a value.");
  g_undo_state.push_back(value);
  UNDO_CompleteCommand();
}

class Undo : public ::testing::Test {
 protected:
  // The fakes go in first, because aborting a command left in progress restores through the hooks.
  // The state and the counters are reset last, so that such a restore leaves no mark on the test.
  void SetUp() override {
    old_ = MACIBM_program_hooks();
    program_hooks_struct h;
    h.save_undo = undo_fake_save;
    h.restore_undo = undo_fake_restore;
    MACIBM_set_program_hooks(h);
    UNDO_AbortCommand();
    UNDO_PurgeUndo();
    g_undo_state.clear();
    g_undo_saves = g_undo_restores = 0;
  }
  // The stack is emptied while the fakes are still installed, and the earlier hooks come back
  // after that.
  void TearDown() override {
    UNDO_AbortCommand();
    UNDO_PurgeUndo();
    MACIBM_set_program_hooks(old_);
  }
  program_hooks_struct old_;
};

}  // namespace

TEST_F(Undo, KeepsTheNewestFortyCommands) {
  // One edit more than the limit, so the oldest record, which held the empty state, is dropped.
  for (int i = 1; i <= 41; ++i) undo_edit(i);
  EXPECT_EQ(UNDO_undo_count(), UNDO_LIMIT);
  for (int i = 0; i < 41; ++i) UNDO_Undo();  // the 41st finds an empty list
  // The state before the 2nd command: only the 1st value.
  EXPECT_EQ(g_undo_state, std::vector<int>({1}));
  EXPECT_EQ(UNDO_undo_count(), 0);
  EXPECT_EQ(UNDO_redo_count(), UNDO_LIMIT);
}

TEST_F(Undo, UndoThenRedoGivesTheSameStateAndLength) {
  for (int i = 1; i <= 5; ++i) undo_edit(i);
  const std::vector<int> before = g_undo_state;
  for (int i = 0; i < 3; ++i) UNDO_Undo();
  // Three undos take {1, 2, 3, 4, 5} back past 5, 4 and 3.
  EXPECT_EQ(g_undo_state, std::vector<int>({1, 2}));
  for (int i = 0; i < 3; ++i) UNDO_Redo();
  EXPECT_EQ(g_undo_state, before);
  EXPECT_EQ(UNDO_undo_count(), 5);
  EXPECT_EQ(UNDO_redo_count(), 0);
}

TEST_F(Undo, ANewCommandAfterAnUndoEmptiesRedo) {
  undo_edit(1);
  undo_edit(2);
  UNDO_Undo();
  ASSERT_EQ(UNDO_redo_count(), 1);
  undo_edit(3);
  EXPECT_EQ(UNDO_redo_count(), 0);
  // The undo took the state back to {1}, so the new edit appends 3 where 2 had been.
  EXPECT_EQ(g_undo_state, std::vector<int>({1, 3}));
}

TEST_F(Undo, EmptyListsChangeNothingAndCallNoHook) {
  g_undo_state = {7};
  UNDO_Undo();
  UNDO_Redo();
  EXPECT_EQ(g_undo_saves, 0);
  EXPECT_EQ(g_undo_restores, 0);
  EXPECT_EQ(g_undo_state, std::vector<int>({7}));
}

TEST_F(Undo, AbortRestoresTheStateAtTheBegin) {
  g_undo_state = {1};
  UNDO_BeginCommand("Drag.");
  // An append, an overwrite and another append: the abort must bring back the whole snapshot, as
  // cutting off the tail would leave the 9.
  g_undo_state.push_back(2);
  g_undo_state[0] = 9;
  g_undo_state.push_back(3);
  UNDO_AbortCommand();
  EXPECT_EQ(g_undo_state, std::vector<int>({1}));
  EXPECT_FALSE(UNDO_command_in_progress());
  EXPECT_EQ(UNDO_undo_count(), 0);
}

TEST_F(Undo, CompleteWithoutBeginOnlyClearsRedoAndTrims) {
  undo_edit(1);
  undo_edit(2);
  UNDO_Undo();
  // Read after the undo, so that just the hook calls of the unmatched complete are measured.
  const int saves = g_undo_saves;
  UNDO_CompleteCommand();
  EXPECT_EQ(UNDO_undo_count(), 1);
  EXPECT_EQ(UNDO_redo_count(), 0);
  EXPECT_EQ(g_undo_saves, saves);
}

TEST_F(Undo, PurgeDuringACommandLeavesItInProgress) {
  undo_edit(1);
  UNDO_BeginCommand("Move.");
  // Removes the finished record of the first edit but keeps the pending one, which becomes the
  // single entry at the complete.
  UNDO_PurgeUndo();
  EXPECT_TRUE(UNDO_command_in_progress());
  EXPECT_EQ(UNDO_undo_count(), 0);
  g_undo_state.push_back(2);
  UNDO_CompleteCommand();
  EXPECT_EQ(UNDO_undo_count(), 1);
  EXPECT_EQ(UNDO_next_undo_name(), "Move.");
}

TEST_F(Undo, AScopedCommandLeftEarlyLeavesNoTrace) {
  g_undo_state = {1};
  try {
    UNDO_Command cmd("Resize.");
    g_undo_state.push_back(2);
    // Unwinding destroys cmd before the handler is entered, so the state is already restored after
    // the catch.
    throw std::runtime_error("edit failed");
  } catch (const std::runtime_error&) {
  }
  EXPECT_EQ(g_undo_state, std::vector<int>({1}));
  [] {
    UNDO_Command cmd("Resize.");
    g_undo_state.push_back(3);
    // The push above makes this condition true, so the commit below is not reached.
    if (!g_undo_state.empty()) return;  // an early return before the commit
    cmd.commit();
  }();
  EXPECT_EQ(g_undo_state, std::vector<int>({1}));
  EXPECT_EQ(UNDO_undo_count(), 0);
  EXPECT_FALSE(UNDO_command_in_progress());
  {
    UNDO_Command cmd("Resize.");
    g_undo_state.push_back(4);
    cmd.commit();
  }
  EXPECT_EQ(UNDO_undo_count(), 1);
  EXPECT_EQ(g_undo_state, std::vector<int>({1, 4}));
}

TEST_F(Undo, NullHooksKeepEmptySnapshots) {
  MACIBM_set_program_hooks(program_hooks_struct{});
  g_undo_state = {5};
  undo_edit(6);
  UNDO_Undo();
  // Undo still moves the record to the redo list, but with no hook to restore from it the state
  // keeps the 6.
  EXPECT_EQ(g_undo_state, std::vector<int>({5, 6}));
  EXPECT_EQ(UNDO_redo_count(), 1);
}
