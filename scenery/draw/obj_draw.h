// The object drawer: the drawing entries, the level choice, and the interpreter that records a
// level's display lists and runs its per-frame commands (lights, movie screens, smoke, hard
// surfaces). All GL goes through the object GL record (scenery/draw/obj_gl.h). Main thread, GL
// context current.
#pragma once

// Texture units the last unit switch of the object drawer left on (0..4).
extern int old_tex;
// Corner counter of lit movie quads, -1 at start; never reset.
extern int corner;

// 1 when action C of level L of model M belongs in the display lists.
int cmd_is_DIS(int M, int L, int C);
// 1 when action C of level L of model M must run every frame: lights, movie quads, smoke, hard
// quads with their normal and four corners.
int cmd_is_ACT(int M, int L, int C);

// Switches the object's texture units from old_tex to new_tex (with sync, only records it).
// Units beyond what GL offers (at least one) are left alone.
void OBJ_tex_units(int new_tex, bool sync);
// One pair of texture coordinates to unit 0 and, when two units are on, to unit 1.
void OGL_multi_st(float s, float t);

// The interpreter for level L of model M: DL_type 0 records the day (lite_map 0) or night list;
// 1 calls it under the object's transform and runs the per-frame commands; 2 issues the list's
// commands directly, then the per-frame commands. texes_used: the units the caller enabled and
// bound; hard_pols: test hard quads against the user's aircraft.
void plot_build_obj(int M, int L, float x, float y, float z, float psi, float the, float phi,
                    int lite_map, int DL_type, int texes_used, int hard_pols);

// Draws model M at (x, y, z) with heading, pitch and roll (degrees): with DL_type 1 the level is
// chosen by the distance to ren.view_xyz (the last matching level; nothing when none matches),
// the object state is set and the textures bound; DL_type 0 records level L's list. A model index
// outside vec_mod, or (to record) a level outside the model's, draws nothing and logs once.
void plot_obj(int M, int L, float x, float y, float z, float psi, float the, float phi, int lit,
              int DL_type);
// For loops over many objects sharing textures the caller has bound and a state it has set:
// level L drawn at once, hard surfaces tested. Bad indices as plot_obj.
void plot_obj_inloop(int M, int L, float x, float y, float z, float psi, float the, float phi,
                     int lit);

// An object run: a loop of plot_obj_inloop calls between which nothing else changes GL state.
// Inside it, an object of the same level and lighting as the one drawn just before it finds the
// state that level's list opens with still set, and calls the list without those commands (a
// second list, made on first need): the same picture for a fraction of the driver's work, so a
// loop drawing objects grouped by model costs little more than their geometry. Lights and movie
// screens drawn by an object end the saving until the next object. Not while a display list is
// being recorded; runs do not nest.
void OBJ_run_begin();
void OBJ_run_end();

// The object effects (obj_effects.cpp): smoke command C released at the object at (x, y, z)
// with heading psi, and hard quad C (header; corners at C+2..C+5) tested against the user's
// aircraft, setting env.over_obs_this, obj_y_top and surf_tex.
void poly_puff(int M, int L, int C, float x, float y, float z, float psi);
void poly_hard(int M, int L, int C, float x, float y, float z);

// The phase rules of the per-frame lights and movie screens at simulated time t (seconds), for an
// object at x (or z for the flasher): whether a flasher or strobe shows, the signal's colour
// (0 green, 1 yellow, 2 red) and the movie frame (0..34). Non-finite input: not shown, green,
// frame 0.
bool OBJ_flash_on(float pos, float t);
int OBJ_signal_phase(float x, float t);
int OBJ_movie_frame(float t);
