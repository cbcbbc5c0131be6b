// A recorder in place of the object GL record: every call of the object drawer and the light
// routines becomes a named entry with its numbers, so command sequences are checked without GL.
// Display lists get names from 1 up. Installs itself while it lives. Free of GoogleTest.
#pragma once
#include <string>
#include <vector>

struct obj_gl_call_struct {
  std::string name;
  std::vector<double> args;
};

class obj_gl_recorder_class {
 public:
  obj_gl_recorder_class();
  ~obj_gl_recorder_class();
  obj_gl_recorder_class(const obj_gl_recorder_class&) = delete;
  obj_gl_recorder_class& operator=(const obj_gl_recorder_class&) = delete;

  std::vector<obj_gl_call_struct> calls;
  // gen_lists answers this (0: a failed glGenLists); counts up when not 0.
  unsigned next_list = 1;

  void clear() { calls.clear(); }
  // The calls' names in order, joined by blanks.
  std::string names() const;
  // The calls named `name`.
  std::vector<obj_gl_call_struct> of(const std::string& name) const;
  size_t count(const std::string& name) const { return of(name).size(); }
  // What is wrong with the sequence: a begin inside a begin, an end without one, a begin left
  // open, a value that is not finite, push and pop unbalanced; empty when nothing is.
  std::string faults() const;
};
