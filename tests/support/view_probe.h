// What a step did to the view, judged by its effect: the zoom record and the view fields the view
// commands write, compared with what handing the expected commands to the view commands
// themselves (render/view_commands.h) leaves from the same start.
#pragma once
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <vector>

#include "core/ren_struct.h"
#include "core/zoom.h"
#include "render/view_commands.h"

// One view command: ZOOM_poke_view when `view`, else ZOOM_poke_zoom.
struct view_command_struct {
  bool view;
  int code;
};
inline view_command_struct VIEW_zoom(int code) { return {false, code}; }
inline view_command_struct VIEW_view(int code) { return {true, code}; }

struct view_state_struct {
  zoom_class zoom_now;
  int view_type_act, joy_look, mouse_look;
  float viewer[3];  // the free camera

  static view_state_struct now() {
    return {zoom, ren.view_type_act, ren.joy_look, ren.mouse_look,
            {ren.viewer_x, ren.viewer_y, ren.viewer_z}};
  }
  void put() const {
    zoom = zoom_now;
    ren.view_type_act = view_type_act;
    ren.joy_look = joy_look;
    ren.mouse_look = mouse_look;
    ren.viewer_x = viewer[0];
    ren.viewer_y = viewer[1];
    ren.viewer_z = viewer[2];
  }
  // The zoom record holds 4-byte fields only, so its bytes compare whole.
  bool same(const view_state_struct& o) const {
    return std::memcmp(&zoom_now, &o.zoom_now, sizeof zoom_now) == 0 &&
           view_type_act == o.view_type_act && joy_look == o.joy_look &&
           mouse_look == o.mouse_look && std::memcmp(viewer, o.viewer, sizeof viewer) == 0;
  }
};

// Runs `step` and checks that it left the view as `commands`, handed in order to the view
// commands from the same start, leave it. Commands that leave the view unchanged from that start
// prove nothing, so they fail the check unless `may_change_nothing` says the caller knows (a
// command the view commands ignore in the open window). The view stays as the step left it.
inline ::testing::AssertionResult VIEW_step_hands(const std::vector<view_command_struct>& commands,
                                                  const std::function<void()>& step,
                                                  bool may_change_nothing = false) {
  const view_state_struct start = view_state_struct::now();
  step();
  const view_state_struct after = view_state_struct::now();
  start.put();
  for (const view_command_struct& c : commands) c.view ? ZOOM_poke_view(c.code) : ZOOM_poke_zoom(c.code);
  const view_state_struct replayed = view_state_struct::now();
  after.put();
  if (!commands.empty() && !may_change_nothing && replayed.same(start))
    return ::testing::AssertionFailure() << "the expected commands change nothing from this start";
  if (!after.same(replayed))
    return ::testing::AssertionFailure()
           << (after.same(start) ? "the step left the view unchanged"
                                 : "the step left another view than the commands");
  return ::testing::AssertionSuccess();
}
