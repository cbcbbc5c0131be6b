// Label builders the aircraft editor's data windows share. A label is "left|right{ help"
// (label0to12h splits it); both builders return a new string, so no result is cut short or
// outlived by the next call.
#pragma once
#include <string>

// The label of a location field: left + "|" + right + " { " + a phrase chosen by dir ('x' to the
// side, 'y' above, 'z' behind; none for any other letter) + help + the sentence on the reference
// point. The help of label0 names the thing located.
std::string xyz_name(const std::string& label0, char dir);

// A label of a row or column of like fields: the left text only when l1, the right text only
// when l2, always the help, as left + "|" + right + " { " + help.
std::string label_part(const std::string& label0, int l1, int l2);
