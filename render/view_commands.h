// The view commands: the pan, zoom and view codes of keys, menus and the map control applied to
// the camera's view state (the global zoom, core/zoom.h). Main thread only.
#pragma once

// One pan, zoom or free-camera code (arrows 32256 up, 31488 left, 32000 down, 31744 right,
// 31745 zoom in, 31746 zoom out, 50000..50005 their turbo forms, or a character) applied to
// what is on screen: the map, the world window, the free, spot, runway or orbit camera, or the
// regular views.
void ZOOM_poke_zoom(int poker);
// A view menu command 1500..1541: the look-down step 1501, or a switch of view that resets
// the look inputs and the zoom and places the spot cameras.
void ZOOM_poke_view(int code);
// Sets the map rectangle (x1, y1)-(x2, y2) with its centre and size.
void ZOOM_poke_map_bounds(float x1, float y1, float x2, float y2);
// Centres the map on the local point (osx, osz), metres.
void ZOOM_poke_map_os_mtr(float osx, float osz);
// Sets the map's magnification.
void ZOOM_poke_map_zoom(float map_zoom);
