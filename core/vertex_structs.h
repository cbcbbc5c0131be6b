// The vertex values scenery geometry is built from, shared by the draw lists (shell/xdl.h), the
// tiles' patches (core/patch_struct.h) and the flight model's ground-height lookup.
#pragma once

// A position or normal in local metres (x east, y up, z south), and a texture coordinate pair.
struct d3_struct {
  float xyz[3];
};
struct d2_struct {
  float st[2];
};
