// What the drawing needs of an aircraft slot, rebuilt after every load: meshes, normals, texture
// coordinates, hinge lines, plan size, and with load_tex its textures and ground shadow.
#pragma once

// Builds aircraft p (0..9): stages in order wing meshes, normals of parts and weapons, texture
// coordinates, image paths; the paint template when dump_start (a fresh one) or touch_up (the
// paint with uncovered areas blacked out); with load_tex the drawing-state reset and the texture
// loads; always the plan size, with load_tex also the shadow texture. Without a GL context the
// build runs as with load_tex 0. Allocates nothing but path strings. Main thread.
void load_plane_geo(int load_tex, int dump_start, int touch_up, int p);
