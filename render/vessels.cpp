// The vessels before their models land: each builder only notes its call and emits nothing, so
// its list compiles empty.
#include "render/vessels.h"

#include "shell/standins.h"

void build_a_carr() { STANDIN_note("build_a_carr"); }
void build_a_frig() { STANDIN_note("build_a_frig"); }
void build_a_opla() { STANDIN_note("build_a_opla"); }
void build_a_orig() { STANDIN_note("build_a_orig"); }
