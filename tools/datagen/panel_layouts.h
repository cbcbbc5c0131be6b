// The instrument panels of the generated aircraft: per aircraft the slots it carries (type, centre,
// scale and wiring), the class panel it is drawn on and, for the glass jet, its head-up display.
// The aircraft kits apply it, the verify pass checks the tree against it and the tests read their
// positions from it; no other place holds a slot position of a generated aircraft.
#pragma once

#include <string>
#include <vector>

// One slot: its instrument type, its centre in screen pixels (y up, the panel's lower-left corner
// at 0, 0), its scale over the art's base size and its wiring (the slot's specification byte: +1
// the emergency bus, +2 the copilot's side).
struct datagen_panel_slot_struct {
  int type;
  float x, y;
  float size;
  int wiring;
};

// One aircraft's panel. Slots are applied from slot 0 in this order. `hud` 1: the head-up
// display's slots (types 479..498) lie in the glass around (hud_x, hud_y), within hud_dx by hud_dy
// of it, and the aircraft flies with the approach hoops in its HUD. `overlays` are the slots the
// aircraft checks add at the end of the table over a display (the orbiter's primary display takes
// three elements): the file holds them from slot 299 down, inside their display, so the box
// checks leave them out.
struct datagen_panel_layout_struct {
  const char* path;  // the aircraft's table path
  int cockpit_type;  // the class panel behind the slots
  std::vector<datagen_panel_slot_struct> slots;
  int hud;
  float hud_x, hud_y, hud_dx, hud_dy;
  std::vector<datagen_panel_slot_struct> overlays;
};

// Every generated aircraft with a panel: the trainer (also the example the aircraft editor opens),
// the tanker, the carrier aircraft and the orbiter.
const std::vector<datagen_panel_layout_struct>& DATAGEN_panel_layouts();
// The layout of the aircraft at `path` (table path), or null.
const datagen_panel_layout_struct* DATAGEN_panel_layout(const std::string& path);

// Puts the layout of `path` into aircraft slot p: every instrument slot cleared, then the
// layout's slots from slot 0, its cockpit class and HUD glass (the overlays and the levers'
// grab-all centres are the aircraft checks' to set). False (nothing changed) when the path has no
// layout.
bool DATAGEN_apply_panel_layout(const std::string& path, int p);

// The screen box (x1, y1, x2, y2) a slot's art covers: its base size times its scale around its
// centre. A lever's travel and its hot spots stay inside that box.
struct datagen_slot_box_struct {
  float x1, y1, x2, y2;
};
datagen_slot_box_struct DATAGEN_slot_box(const datagen_panel_slot_struct& slot);

// The highest screen row a slot may reach on class panel `cockpit_type`: the lower edge of its
// glare shield. The panel area is 0..1024 across and 0 up to that row.
float DATAGEN_panel_top(int cockpit_type);

// The instrument types the trainer's panel must carry, each as often as listed.
const std::vector<int>& DATAGEN_trainer_panel_types();

// What is wrong with a layout's slots, each fault naming `what` and the slots: a type outside
// 0..653, a box outside the panel area (HUD slots: outside the glass), two boxes that overlap
// (the HUD's slots share the glass and are not compared with each other), a HUD slot without a HUD,
// a scale that is not positive, a lever kind's grab-all box (20 pixels either side of the mean x of
// the kind's levers, over their row, as the loader centres it) on another slot; a kind with a
// single lever has its box on that lever. Empty when the layout is sound.
std::vector<std::string> DATAGEN_panel_layout_faults(const datagen_panel_layout_struct& layout,
                                                     const std::string& what);

struct veh_struct;
// What each slot of the layout really draws, with `aircraft` (the layout's aircraft as its file
// holds it) as aircraft 0: each slot drawn alone by the simulator's panel loop and handlers with
// every bus, radio and DME receiver working, in each DME mode. Every hot spot it outlines and
// every cell of its digit and text fonts must lie inside its art box (its base size times its
// scale around its centre); each one that does not is a fault naming `what` and the slot. The
// process's records are as before on return. The head-up display's elements are the HUD's.
std::vector<std::string> DATAGEN_panel_cell_faults(const datagen_panel_layout_struct& layout,
                                                   const veh_struct& aircraft,
                                                   const std::string& what);

// The hot spots an instrument of `type` outlines when its handler draws it alone at its art's own
// size, every bus and radio working: each box (x1, y1, x2, y2) in art pixels from the
// instrument's centre, as the pilot's clicks find them. The faces paint their knobs there. The
// process's records are as before on return.
std::vector<datagen_slot_box_struct> DATAGEN_type_hot_spots(int type);

struct datagen_file_struct;
// The aircraft file read back from the tree holds its layout's slots, cockpit class and HUD glass
// exactly; the layout is sound (DATAGEN_panel_layout_faults) and what its slots draw stays in
// their art (DATAGEN_panel_cell_faults); every slot's type has its base image
// and each image its art row lists in the tree; the trainer carries every type of
// DATAGEN_trainer_panel_types.
void DATAGEN_verify_panel_layout(const std::string& tree, const datagen_file_struct& file,
                                 std::vector<std::string>* faults);
