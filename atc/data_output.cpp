// The entry to the data-set catalogue.
#include "atc/data_output.h"

#include "atc/data_router.h"
#include "atc/data_sets.h"
#include "core/stl_struct.h"

void in_out_dat(int kind, int set, int row) {
  // Lives through the whole routing call, because some positions and the input flag can point into
  // this very object.
  data_set_struct d;
  if (!DATA_describe(set, &d)) return;
  static const std::string no_text;
  const int text = d.fixed->text;
  sub_out_dat(kind, row, d, text >= 0 && text < STL_TEXTS ? stl.text[text] : no_text);
}
