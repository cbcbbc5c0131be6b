/* The record through which a test drives a stub plug-in manager and reads what it was asked.
   Shared by the stub (C) and the tests (C++): plain fields only. */
#ifndef CORVESSA_STUB_CONTROL_H
#define CORVESSA_STUB_CONTROL_H

#include "plugins/include/avpi_abi.h"

enum {
  STUB_DRAW = 1,
  STUB_MOUSE,
  STUB_KEY,
  STUB_EVENT,
  STUB_CAMERA,
  STUB_MENU,
  STUB_CHECK,
  STUB_ENABLED,
  STUB_PLANES,
  STUB_NAME_PATH,
  STUB_REGISTER,
  STUB_INIT,
  STUB_SHUTDOWN
};

#define STUB_MAX_CALLS 4096

typedef struct stub_call_struct {
  int what;
  int a, b, c;
} stub_call_struct;

typedef struct stub_control_struct {
  /* What the stub answers; the test sets these after the manager is loaded. */
  int revision;        /* from the initialise entry */
  int draw_answer[32]; /* per drawing kind */
  int answer;          /* every other hook that answers taken or not */
  int planes_answer;   /* used when planes_answer_set */
  int planes_answer_set;
  int long_path;    /* fill the whole path buffer, leaving no terminator */
  int new_path_set; /* write new_path into the path buffer */
  char new_path[AVPI_TEXT_BUFFER];
  int nan_camera;  /* answer 0 from the camera entry with a NaN pitch */
  float camera[7]; /* answer 0 from the camera entry with these values when camera_set */
  int camera_set;
  /* What the stub saw. */
  int init_seen_version, init_seen_size, init_nonnull_slots, init_registers_before;
  char init_folder[AVPI_TEXT_BUFFER];
  int ncalls;
  stub_call_struct calls[STUB_MAX_CALLS];
} stub_control_struct;

typedef stub_control_struct* (*stub_control_fn)(void);

/* The test program may export this: the stub libraries note their loading and unloading to it. */
typedef void (*stub_life_note_fn)(const char* what);

#endif
