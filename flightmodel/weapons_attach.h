// Carried weapons ride on their attachments: each frame places weapon slot `en` of aircraft p at
// its mounting point with the aircraft's attitude and motion.
#pragma once

void attach_weapon(int p, int en);
