// The annunciator lamps, the master caution and warning lights and the lamp test.
#include "panel/annunciators.h"

#include "core/hl_types.h"
#include "core/mnw_struct.h"
#include "core/util.h"
#include "flightmodel/state/fm_settings.h"
#include "panel/hot_spots.h"
#include "panel/ins_draw.h"
#include "panel/panel_utils.h"

namespace {

constexpr int ANN_TEST_BUTTON = 376;
constexpr int ANN_MASTER_CAUTION = 377;

// The lamp types and the code each shows; per-engine codes (10..18) show the engine's bit.
struct ann_lamp_struct {
  int type;
  int code;
};
constexpr ann_lamp_struct ANN_LAMPS[] = {
    {377, 0},  {378, 1},  {379, 2},  {381, 3},  {383, 4},  {384, 5},  {385, 6},
    {386, 7},  {382, 8},  {380, 9},  {389, 10}, {390, 11}, {391, 12}, {387, 13},
    {388, 14}, {393, 15}, {394, 16}, {392, 17}, {633, 18}};
constexpr int ANN_FIRST_ENGINE_CODE = 10;

int ann_code_of(int type) {
  for (const ann_lamp_struct& l : ANN_LAMPS)
    if (l.type == type) return l.code;
  return -1;
}

}  // namespace

void update_annunciator(int en) {
  const fm_settings_struct& s = FM_settings();
  // The mouse first, whatever the power.
  if (ins_type >= ANN_MASTER_CAUTION && ins_type <= 379 &&
      but_mouse_region(-15.0f, -15.0f, 15.0f, 15.0f, 0)) {
    if (ins_type == 377) *s.master_caution_working = 0;
    if (ins_type == 378) *s.master_warning_working = 0;
    if (ins_type == 379) *s.master_accept__working = 0;
  }
  if (ins_type == ANN_TEST_BUTTON) {
    const int pressed = but_mouse_region(-10.0f, -10.0f, 10.0f, 10.0f, 1);
    plot_ins_overlay(0.0f, 0.0f, 0.0f, pressed, 2.0f, 0, 0, 0);
    if (pressed) *s.annunciator_test_timeout = mnw.totl_time + 2.0f * mnw.prd_FM;
    return;
  }
  if (!ins_esys) return;
  const int code = ann_code_of(ins_type);
  if (code < 0) return;
  int on = 0;
  if (code >= ANN_FIRST_ENGINE_CODE)
    on = get_ann_code_eng(s.ann_code[code], en);
  else
    on = s.ann_code[code] != 0;
  // The master caution flashes 0.4 s on and 0.4 s off.
  if (ins_type == ANN_MASTER_CAUTION && on) on = (intround(2.5f * mnw.totl_time) & 1) != 0;
  plot_ins_overlay(0.0f, 0.0f, 0.0f, on, 2.0f, 1, 0, 0);
}
