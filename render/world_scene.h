// The world's picture of one frame in the main view. Main thread, with the GL context current.
#pragma once

// Draws the main view: for now the plain fill, then the background (the cockpit image, clear
// where the world shows through), so every frame covers the last one. Notes
// "WORLD_scene_all_cases" while the stand-ins' recording is on. It clears no surface findings:
// the flight model's frame does, once per frame.
void WORLD_scene_all_cases();
