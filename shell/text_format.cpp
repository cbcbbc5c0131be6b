/*
 * Finds the first numeric conversion in a text by scanning it character by character, then splices
 * a number in or judges whether it stands alone. Both public helpers rely on
 * TXT_find_number_conversion, where len 0 means none was found.
 */
#include "shell/text_format.h"

#include <cstring>

namespace {

bool is_flag(char c) { return c == '-' || c == '+' || c == ' ' || c == '#' || c == '0' || c == '\''; }
bool is_digit(char c) { return c >= '0' && c <= '9'; }
bool is_length(char c) {
  return c == 'h' || c == 'l' || c == 'L' || c == 'q' || c == 'j' || c == 'z' || c == 't';
}
// strchr also matches the terminating zero, so a zero character is ruled out first.
bool is_number_conversion(char c) { return c != 0 && std::strchr("diouxXeEfFgGaA", c) != nullptr; }

// The length of a numeric conversion starting at text[at] == '%', 0 when it is not one.
std::size_t conversion_at(const std::string& text, std::size_t at) {
  std::size_t i = at + 1;
  const std::size_t n = text.size();
  while (i < n && is_flag(text[i])) ++i;
  while (i < n && is_digit(text[i])) ++i;
  if (i < n && text[i] == '.') {
    ++i;
    while (i < n && is_digit(text[i])) ++i;
  }
  while (i < n && is_length(text[i])) ++i;
  // For "%05.1f" at position 0, i stops on the 'f' at 5 and the length is 6.
  if (i < n && is_number_conversion(text[i])) return i + 1 - at;
  return 0;
}

}  // namespace

txt_number_conv_struct TXT_find_number_conversion(const std::string& text) {
  // The search resumes at the very next character, so "%%d" yields the "%d" at position 1.
  for (std::size_t at = text.find('%'); at != std::string::npos; at = text.find('%', at + 1)) {
    const std::size_t len = conversion_at(text, at);
    if (len > 0) return {at, len};
  }
  return {};
}

std::string TXT_with_integer(const std::string& text, int value) {
  const txt_number_conv_struct c = TXT_find_number_conversion(text);
  if (c.len == 0) return text + " " + std::to_string(value);
  return text.substr(0, c.at) + std::to_string(value) + text.substr(c.at + c.len);
}

bool TXT_one_number_only(const std::string& text) {
  const txt_number_conv_struct c = TXT_find_number_conversion(text);
  if (c.len == 0) return false;
  // With the conversion cut out, a second conversion or a "%%" still leaves a '%' behind and fails
  // the test.
  const std::string rest = text.substr(0, c.at) + text.substr(c.at + c.len);
  return rest.find('%') == std::string::npos;
}
