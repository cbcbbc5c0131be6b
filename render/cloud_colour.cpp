// The puffs' colours and the cloud shadows before their pass lands: the request is only noted
// with its two arguments; the puffs keep the colours they have.
#include "render/clou.h"
#include "shell/standins.h"

void clou_class::cloud_reset_col(int has_3_d_cld, int full_reset) {
  STANDIN_note("cloud_reset_col", {double(has_3_d_cld), double(full_reset)});
}
