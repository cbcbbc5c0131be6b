// What the aircraft editor's tests share, with or without a window: the undo snapshots bound as
// the editor binds them (no command open, nothing to undo) and let go of again, and aircraft 0
// cleared with every panel slot empty at the origin.
#pragma once

#include "apps/hullcraft/pln_panel.h"
#include "apps/hullcraft/undo_snapshots.h"
#include "core/acf_struct.h"
#include "core/records_reset.h"
#include "shell/program_hooks.h"
#include "shell/undo.h"

inline void HCT_bind_undo() {
  program_hooks_struct h = MACIBM_program_hooks();
  h.save_undo = HC_save_undo;
  h.restore_undo = HC_restore_undo;
  MACIBM_set_program_hooks(h);
  UNDO_AbortCommand();
  UNDO_PurgeUndo();
}

inline void HCT_drop_undo() {
  UNDO_AbortCommand();
  UNDO_PurgeUndo();
}

inline void HCT_empty_panel() {
  clear_acf(0);
  for (int s = 0; s < ACF_PANEL_INS; ++s) {
    nuke_ins(s);
    veh[0].ins_x[s] = veh[0].ins_y[s] = 0.0f;
  }
}
