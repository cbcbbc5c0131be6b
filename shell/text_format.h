// Language texts that carry a number: the text is data, never a printf format. The program finds
// the text's one numeric conversion itself and writes the number in its place, so a text with
// "%s" or "%n" in it can neither read nor write memory.
#pragma once
#include <cstddef>
#include <string>

// Where the first numeric conversion of `text` stands: '%', flags, width, precision, length
// modifiers and one of d i o u x X e E f F g G a A. len 0 when the text has none.
struct txt_number_conv_struct {
  std::size_t at = 0, len = 0;
};
txt_number_conv_struct TXT_find_number_conversion(const std::string& text);

// The text with its first numeric conversion replaced by `value` written as an integer; a text
// without one gets a blank and the value appended. Every other '%' stays as it stands.
std::string TXT_with_integer(const std::string& text, int value);

// Whether the text holds exactly one numeric conversion and no other '%'.
bool TXT_one_number_only(const std::string& text);
