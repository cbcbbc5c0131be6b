// Which file names read from aircraft and weapon files may be opened.
#include "aircraft/files/name_rule.h"

static bool is_sep(char c) { return c == ':' || c == '/' || c == '\\'; }

static char lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c + 32) : c; }

int name_is_safe(std::string_view name, std::string_view ext) {
  if (name.empty() || ext.empty() || name.size() <= ext.size()) return 0;
  if (is_sep(name.front())) return 0;
  // "C:..." would be absolute on the system the files were made on.
  if (name.size() >= 2 && name[1] == ':' &&
      ((name[0] >= 'A' && name[0] <= 'Z') || (name[0] >= 'a' && name[0] <= 'z')))
    return 0;
  for (char c : name)
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) return 0;

  const size_t base = name.size() - ext.size();
  for (size_t i = 0; i < ext.size(); ++i)
    if (lower(name[base + i]) != lower(ext[i])) return 0;
  if (is_sep(name[base - 1])) return 0;  // an extension with no file name before it

  size_t start = 0;
  while (start <= name.size()) {
    size_t end = start;
    while (end < name.size() && !is_sep(name[end])) ++end;
    std::string_view part = name.substr(start, end - start);
    if (part == "..") return 0;
    if (part.empty() && end < name.size()) return 0;  // "a::b" or "a//b"
    start = end + 1;
  }
  return 1;
}
