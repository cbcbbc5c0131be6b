// The data windows' field tables drawn through the shell's widgets.
#include "apps/hullcraft/data_fields.h"

#include "core/stl_struct.h"
#include "shell/btn_values.h"
#include "shell/btn_widgets.h"

// Builds the field records that the data windows list, and draws one record through the shell's
// button widgets. The builders store the caller's pointer, not the value, so the edited variable
// must outlive the record, and they leave the visibility, tag, view and live lower limit at their
// defaults for the caller to set afterwards. HC_draw_field then picks the widget by kind and
// returns the widget's answer. A hidden field, an unknown kind or a null value pointer draws
// nothing and returns 0.
std::string HC_text(int n) { return n >= 0 && n < STL_TEXTS ? stl.text[n] : std::string(); }

hc_field_struct HC_num(const char* name, float* f, float x, float y, int dig, int dec, int sign,
                       const std::string& label) {
  const float hi = static_cast<float>(BTN_flt_hi(dig, dec));
  return HC_range(name, f, x, y, dig, dec, sign ? -hi : 0.0f, hi, label);
}

hc_field_struct HC_range(const char* name, float* f, float x, float y, int dig, int dec, float lo,
                         float hi, const std::string& label) {
  hc_field_struct r;
  r.name = name;
  r.kind = HCF_NUMBER;
  r.f = f;
  r.x = x;
  r.y = y;
  r.dig = dig;
  r.dec = dec;
  r.lo = lo;
  r.hi = hi;
  r.label = label;
  return r;
}

hc_field_struct HC_whole(const char* name, int* i, float x, float y, int dig, float lo, float hi,
                         const std::string& label) {
  hc_field_struct r;
  r.name = name;
  r.kind = HCF_WHOLE;
  r.i = i;
  r.x = x;
  r.y = y;
  r.dig = dig;
  r.lo = lo;
  r.hi = hi;
  r.label = label;
  return r;
}

hc_field_struct HC_box(const char* name, int* i, float x, float y, const std::string& label) {
  hc_field_struct r;
  r.name = name;
  r.kind = HCF_BOX;
  r.i = i;
  r.x = x;
  r.y = y;
  r.label = label;
  return r;
}

hc_field_struct HC_list(const char* name, int* i, float x, float y, const std::string& items,
                        const std::string& label) {
  hc_field_struct r;
  r.name = name;
  r.kind = HCF_LIST;
  r.i = i;
  r.x = x;
  r.y = y;
  r.items = items;
  r.label = label;
  return r;
}

int HC_draw_field(const hc_field_struct& f) {
  if (!f.shown) return 0;
  switch (f.kind) {
    case HCF_NUMBER: {
      if (!f.f) return 0;
      const float lo = f.lo_from ? *f.lo_from : f.lo;
      // The exact test picks out fields left at the default view; the widget then edits the stored
      // float itself.
      if (f.scale == 1.0f && f.base == 0.0f)
        return BTN_flt_range(f.x, f.y, *f.f, f.dig, f.dec, lo, f.hi, f.label);
      // With base 10 and scale 2 a stored 15 is shown as 10, and an edit to 12 stores 12 / 2 + 10
      // = 16. The limits apply to the shown number, not the stored one, and scale must not be 0.
      const float was = (*f.f - f.base) * f.scale;
      float shown = was;
      const int r = BTN_flt_range(f.x, f.y, shown, f.dig, f.dec, lo, f.hi, f.label);
      if (shown != was) *f.f = shown / f.scale + f.base;
      return r;
    }
    case HCF_WHOLE:
      return f.i ? BTN_int_range(f.x, f.y, *f.i, f.dig, f.lo, f.hi, f.label) : 0;
    case HCF_BOX:
      return f.i ? BTN_bool(f.x, f.y, *f.i, f.label, 0) : 0;
    case HCF_LIST:
      return f.i ? BTN_textlist(f.x, f.y, *f.i, f.items, f.label) : 0;
    default:
      return 0;
  }
}
