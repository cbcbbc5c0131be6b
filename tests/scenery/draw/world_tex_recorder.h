// The world-art steps' seams in the tests: loads are recorded (and, where asked, passed on to the
// texture manager), draws come from a list the test gives. The seams go back to their defaults
// when the recorder goes, so a shuffled run finds them as a fresh process does.
#pragma once
#include <string>
#include <vector>

#include "scenery/draw/world_tex_table.h"
#include "shell/showinit.h"
#include "shell/tman.h"

struct wtex_load_record_struct {
  int require_tex, load_type, ref, filter;
  std::string path;
};

class world_tex_recorder_class {
 public:
  // A load is made by the texture manager too when `forward`; each draw takes the next value of
  // `draws` (0 once they run out).
  explicit world_tex_recorder_class(bool forward, std::vector<int> draws = {}) {
    state() = state_struct{};
    state().forward = forward;
    state().draws = std::move(draws);
    world_tex_seams.load = record_load;
    world_tex_seams.draw = next_draw;
  }
  ~world_tex_recorder_class() { WORLD_tex_reset_seams(); }
  world_tex_recorder_class(const world_tex_recorder_class&) = delete;
  world_tex_recorder_class& operator=(const world_tex_recorder_class&) = delete;

  static const std::vector<wtex_load_record_struct>& loads() { return state().loads; }
  // Loads and draws in their order: a load as its reference, a draw as kDraw.
  static const std::vector<int>& events() { return state().events; }
  static int draws_taken() { return state().taken; }
  // The progress lines the forwarded loads showed, in order.
  static const std::vector<std::string>& progress() { return state().progress; }
  static constexpr int kDraw = -1;

 private:
  struct state_struct {
    bool forward = false;
    std::vector<int> draws;
    int taken = 0;
    std::vector<wtex_load_record_struct> loads;
    std::vector<int> events;
    std::vector<std::string> progress;
  };
  static state_struct& state() {
    static state_struct s;
    return s;
  }
  static int record_load(int require_tex, int load_type, int ref, int filter,
                         const std::string& path) {
    state().loads.push_back({require_tex, load_type, ref, filter, path});
    state().events.push_back(ref);
    if (!state().forward) return ref;
    const int before = MACIBM_showinit_count();
    const int result = tman.load_texture(require_tex, load_type, ref, filter, path);
    if (MACIBM_showinit_count() != before) state().progress.push_back(MACIBM_showinit_last());
    return result;
  }
  static int next_draw() {
    state().events.push_back(kDraw);
    const int i = state().taken++;
    return i < static_cast<int>(state().draws.size()) ? state().draws[i] : 0;
  }
};
