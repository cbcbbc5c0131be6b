// The object GL recorder.
#include "tests/support/obj/obj_gl_recorder.h"

#include <cmath>

#include "scenery/draw/obj_gl.h"

namespace {

// Stands in for the object drawer's GL table and turns each call into a name and a list of
// doubles. The table's lambdas capture nothing, so they reach the live recorder through this one
// pointer, which the constructor sets and the destructor clears. A test builds a recorder, runs
// drawing code, then reads the sequence through names, of or faults. Only one recorder may live at
// a time, because a second takes over the pointer and whichever dies first clears it for both.
obj_gl_recorder_class* g_rec = nullptr;

// With no live recorder the call is dropped, so a table pointer kept too long does not write into
// a dead object.
void note(const char* name, std::vector<double> args = {}) {
  if (g_rec) g_rec->calls.push_back({name, std::move(args)});
}

// The entries fill obj_gl_struct by position. Two with the same signature, such as enable and
// disable, would still compile if swapped but record under the wrong names.
const obj_gl_struct kRecorder = {
    [](unsigned mode) { note("begin", {double(mode)}); },
    [] { note("end"); },
    [](const float* n) { note("normal", {n[0], n[1], n[2]}); },
    [](const float* v) { note("vertex", {v[0], v[1], v[2]}); },
    [](float s, float t) { note("tex_coord", {s, t}); },
    [](int unit, float s, float t) { note("multi_tex_coord", {double(unit), s, t}); },
    [](float r, float g, float b, float a) { note("color", {r, g, b, a}); },
    [](float r, float g, float b, float a, int is_light) {
      note("color_rgba", {r, g, b, a, double(is_light)});
    },
    [](unsigned face, unsigned pname, const float* v) {
      // Four floats are read whatever pname is, so v must point at four.
      note("material_fv", {double(face), double(pname), v[0], v[1], v[2], v[3]});
    },
    [](unsigned face, unsigned pname, float v) {
      note("material_f", {double(face), double(pname), v});
    },
    [](unsigned mode) { note("shade_model", {double(mode)}); },
    [](unsigned cap) { note("enable", {double(cap)}); },
    [](unsigned cap) { note("disable", {double(cap)}); },
    [](bool on) { note("depth_mask", {on ? 1.0 : 0.0}); },
    [](int amount) { note("poly_offset", {double(amount)}); },
    [](int unit) { note("active_texture", {double(unit)}); },
    [](float size) { note("point_size", {size}); },
    [] { note("push_matrix"); },
    [] { note("pop_matrix"); },
    [](float x, float y, float z) { note("translate", {x, y, z}); },
    [](float deg, float x, float y, float z) { note("rotate", {deg, x, y, z}); },
    [](int count) {
      note("gen_lists", {double(count)});
      // Starting from 1, requests answer 1, then 2. A 0 is not counted up, so requests keep
      // failing until a test sets next_list again. 0u matches the other return's type, which the
      // lambda's deduced return type needs.
      if (!g_rec || g_rec->next_list == 0) return 0u;
      return g_rec->next_list++;
    },
    [](unsigned list) { note("new_list", {double(list)}); },
    [] { note("end_list"); },
    [](unsigned list) { note("call_list", {double(list)}); },
    [](int fog, int tex, int lit, int blend, int depth_test, int depth_write) {
      note("setstate", {double(fog), double(tex), double(lit), double(blend), double(depth_test),
                        double(depth_write)});
    },
    [](int ref, int unit, int mode) { note("bind_ref", {double(ref), double(unit), double(mode)}); },
    [] { note("reset_bind"); },
};

}  // namespace

obj_gl_recorder_class::obj_gl_recorder_class() {
  g_rec = this;
  OBJ_set_gl(&kRecorder);
}

obj_gl_recorder_class::~obj_gl_recorder_class() {
  OBJ_set_gl(nullptr);
  g_rec = nullptr;
}

std::string obj_gl_recorder_class::names() const {
  std::string out;
  for (const obj_gl_call_struct& c : calls) out += (out.empty() ? "" : " ") + c.name;
  return out;
}

// The entries are copies, so they stay valid after clear().
std::vector<obj_gl_call_struct> obj_gl_recorder_class::of(const std::string& name) const {
  std::vector<obj_gl_call_struct> out;
  for (const obj_gl_call_struct& c : calls)
    if (c.name == name) out.push_back(c);
  return out;
}

// Stops at the first fault, so one message can hide later ones. Call numbers count from 0, as in
// calls.
std::string obj_gl_recorder_class::faults() const {
  bool open = false;
  int depth = 0;
  for (size_t i = 0; i < calls.size(); ++i) {
    const obj_gl_call_struct& c = calls[i];
    const std::string at = " at call " + std::to_string(i);
    for (double v : c.args)
      if (!std::isfinite(v)) return c.name + " sent a value that is not finite" + at;
    if (c.name == "begin") {
      if (open) return "begin inside a begin" + at;
      open = true;
    } else if (c.name == "end") {
      if (!open) return "end without a begin" + at;
      open = false;
    } else if (c.name == "push_matrix") {
      ++depth;
    } else if (c.name == "pop_matrix") {
      // Tested at each pop, since a pop followed by a push would end at depth 0 and look balanced.
      if (--depth < 0) return "pop without a push" + at;
    }
  }
  if (open) return "a begin left open";
  if (depth != 0) return "a push left on the stack";
  return "";
}
