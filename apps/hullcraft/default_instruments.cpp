// The panel editor's reset to a built-in layout.
#include "apps/hullcraft/default_instruments.h"

#include "apps/hullcraft/default_layouts.h"
#include "apps/hullcraft/pln_panel.h"
#include "core/acf_struct.h"
#include "shell/undo.h"

void set_default_instruments() {
  // The command name also tells the snapshot to keep the panel's settings.
  UNDO_Command command("Reset default instruments.");
  for (int s = 0; s < ACF_PANEL_INS; ++s) nuke_ins(s);
  int count = 0;
  const hc_layout_row_struct* rows = HC_default_layout(veh[0].cockpit_type, &count);
  for (int n = 0; n < count; ++n) {
    veh[0].ins_type[n] = rows[n].type;
    veh[0].ins_x[n] = rows[n].x;
    veh[0].ins_y[n] = rows[n].y;
  }
  command.commit();
}
