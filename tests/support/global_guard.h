// The process state tests change, saved when a guard is made and put back when it goes.
//
// CTest runs every test case in a process of its own, but a test program run whole (or shuffled)
// carries one test's globals into the next. A test or fixture that changes them holds a guard,
// made before it changes anything; guards nest.
//
// The guard itself keeps what the core holds: the installation paths, the program identity, the
// window record and the alert display; the random generator starts over from its first number,
// as in a process of its own, when a guard is made and when it goes. State of the libraries above
// the core is kept by parts their headers register (tests/support/global_guard_shell.h: the
// program hooks and the texture manager; tests/support/global_guard_aircraft.h: the aircraft
// reader's hooks): a test program that links such a library includes its part's header where it
// uses a guard, and every guard of that program then keeps that part too.
#pragma once
#include <functional>
#include <vector>

class global_guard_class {
 public:
  using restore_fn = std::function<void()>;
  // Saves one part's state and returns what puts it back.
  using save_fn = restore_fn (*)();

  global_guard_class();
  ~global_guard_class();
  global_guard_class(const global_guard_class&) = delete;
  global_guard_class& operator=(const global_guard_class&) = delete;

  // Adds a part every later guard keeps; for the part headers. Always true.
  static bool add_part(save_fn save);

 private:
  std::vector<restore_fn> restore_;  // run last first
};
