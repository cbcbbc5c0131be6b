// Label builders of the data windows.
#include "apps/hullcraft/labels.h"

#include "shell/btn_widgets.h"

// Both builders split a packed label with label0to12h and join the pieces again around a bar and a
// brace, so one stored text can serve several fields.
std::string xyz_name(const std::string& label0, char dir) {
  std::string left, right, help;
  label0to12h(label0, left, right, help);
  const char* phrase = "";
  if (dir == 'x') phrase = "This is how far to the side of the reference point the ";
  if (dir == 'y') phrase = "This is how far above the reference point the ";
  if (dir == 'z') phrase = "This is how far behind the reference point the ";
  return left + "|" + right + " { " + phrase + help +
         " is. The reference point may be any point on the aircraft, but you have to use the "
         "SAME reference point for ALL the data you enter on the aircraft. The nose of the "
         "aircraft is a typical reference point.";
}

// A dropped side still leaves its bar: l1 0 and l2 1 give "|right { help", which keeps the right
// text in its place.
std::string label_part(const std::string& label0, int l1, int l2) {
  std::string left, right, help;
  label0to12h(label0, left, right, help);
  return (l1 ? left : std::string()) + "|" + (l2 ? right : std::string()) + " { " + help;
}
