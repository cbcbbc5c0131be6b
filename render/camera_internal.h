// What render/camera.h keeps for its own folder's code and tests (resets, state peeks, inner
// steps); other folders include render/camera.h alone.
#pragma once
#include "render/camera.h"

// The eased orbit distance, metres (read by tests).
float CAMERA_circle_dist();
