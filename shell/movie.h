// Screen movies, as start-up, shut-down and the frame loop use them. No recorder exists yet: the
// stand-ins in shell/standins.cpp leave has_QT_movie 0, so nothing is ever recorded.
#pragma once

// Starts the recorder and sets mnw.has_QT_movie when one is available.
void MOV_init();
// Stops a running recording and shuts the recorder down.
void MOV_close();
// Adds the current frame to a running recording.
void MOV_addframe();
