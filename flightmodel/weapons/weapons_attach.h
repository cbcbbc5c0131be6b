// Carried weapons ride on their attachments: each frame places weapon slot `en` of aircraft p at
// its mounting point with the aircraft's attitude and motion.
#pragma once

void attach_weapon(int p, int en);

// The deflection (degrees) a store or body attached to moving item `prt` of aircraft p follows,
// by connection code `con`: heading, pitch and roll.
float att_psi(int p, int prt, int con);
float att_the(int p, int prt, int con);
float att_phi(int p, int con);
