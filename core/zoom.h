// The camera's view state: requested and eased zoom, look-down, orbit and map views, panel
// scroll and the spot camera. One instance, the global zoom, main thread only. The camera moves
// it (render/camera.h, render/view_commands.h).
#pragma once

// Panel direction slots: forward, the seven look directions, forward with cockpit lights on.
const int ZOOM_PANEL_SLOTS = 9;

class zoom_class {
 public:
  zoom_class();

  // The zoom factor the view shows now (eased towards the request).
  float act_zoom() const { return Pact_zoom; }
  // The panel's current vertical scroll, pixels.
  float scroll_pix() const { return Pscroll_pix; }

  // The 2-D map's screen rectangle, logical pixels.
  float map_x1_pix() const { return Pmap_x1_pix; }
  float map_y1_pix() const { return Pmap_y1_pix; }
  float map_x2_pix() const { return Pmap_x2_pix; }
  float map_y2_pix() const { return Pmap_y2_pix; }
  float map_dx_pix() const { return Pmap_dx_pix; }
  float map_dy_pix() const { return Pmap_dy_pix; }

  int Pscroll_mode;  // panel scroll position: 0 up, 1 centre, 2 down
  // Panel scroll offsets in pixels per direction slot, set by the aircraft loader.
  float Pscroll_UP[ZOOM_PANEL_SLOTS];
  float Pscroll_CTR[ZOOM_PANEL_SLOTS];
  float Pscroll_DN[ZOOM_PANEL_SLOTS];
  float Pscroll_pix;  // current scroll offset, pixels, eased towards the target

  float Preq_zoom;      // requested zoom factor
  float Pact_zoom;      // actual zoom factor, eased towards the request
  float Preq_lookdown;  // requested cockpit look-down, degrees (0 or negative)
  float Pact_lookdown;  // actual look-down, degrees

  float Pcirc_dist;     // requested orbit distance, metres
  float Pcirc_psi_rad;  // requested orbit heading offset, radians
  float Pcirc_the_rad;  // requested orbit elevation, radians

  float Pmap3_zoom;     // 3-D map zoom
  float Pmap3_psi_rad;  // 3-D map heading, radians
  float Pmap3_the_rad;  // 3-D map elevation, radians

  float Pmap_zoom;     // 2-D map zoom
  float Pmap_osx_mtr;  // 2-D map centre offset east, metres
  float Pmap_osz_mtr;  // 2-D map centre offset south, metres

  // The map window's screen rectangle, centre and size, written by the map window.
  float Pmap_x1_pix, Pmap_y1_pix, Pmap_x2_pix, Pmap_y2_pix;
  float Pmap_xc_pix, Pmap_yc_pix, Pmap_dx_pix, Pmap_dy_pix;

  float Pspot_x, Pspot_y, Pspot_z;     // spot camera position, local metres
  float Pspot_vx, Pspot_vy, Pspot_vz;  // moving spot camera velocity, m/s
};

// A fresh start looks straight ahead at zoom 1; the outside orbit sits 4 m out at 0.765 rad
// (about 44 degrees) of heading offset and elevation, and the 2-D map opens at zoom 1.5.
inline zoom_class::zoom_class()
    : Pscroll_mode(0),
      Pscroll_UP{},
      Pscroll_CTR{},
      Pscroll_DN{},
      Pscroll_pix(0.0f),
      Preq_zoom(1.0f),
      Pact_zoom(1.0f),
      Preq_lookdown(0.0f),
      Pact_lookdown(0.0f),
      Pcirc_dist(4.0f),
      Pcirc_psi_rad(0.765f),
      Pcirc_the_rad(0.765f),
      Pmap3_zoom(1.0f),
      Pmap3_psi_rad(0.765f),
      Pmap3_the_rad(0.765f),
      Pmap_zoom(1.5f),
      Pmap_osx_mtr(0.0f),
      Pmap_osz_mtr(0.0f),
      Pmap_x1_pix(0.0f),
      Pmap_y1_pix(0.0f),
      Pmap_x2_pix(0.0f),
      Pmap_y2_pix(0.0f),
      Pmap_xc_pix(0.0f),
      Pmap_yc_pix(0.0f),
      Pmap_dx_pix(0.0f),
      Pmap_dy_pix(0.0f),
      Pspot_x(0.0f),
      Pspot_y(0.0f),
      Pspot_z(0.0f),
      Pspot_vx(0.0f),
      Pspot_vy(0.0f),
      Pspot_vz(0.0f) {}

// Defined with the other globals in core/hl_types.cpp.
extern zoom_class zoom;
