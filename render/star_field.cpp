// The star field's drawing. Until the star catalogue is read and its bands compiled, nothing is
// drawn; the call is noted with its two arguments while stand-in recording is on.
#include "render/star.h"

#include "shell/standins.h"

void star_class::star_plot(float brat, float sig) { STANDIN_note("star_plot", {brat, sig}); }
