// The keys file reader and writer. The reader follows, byte for byte, what opening the file as a
// version-2 text program file and reading it a character and a line at a time gives, without the
// input stream and its alerts, so a malformed file is an answer and never a stop.
#include "core/keys_file.h"

#include <cstdint>
#include <ios>
#include <iterator>

#include "core/file_io.h"
#include "core/hl_consts.h"
#include "platform/files.h"

namespace {

// The bytes as text mode delivers them: a CR directly followed by LF comes out as one LF; a lone
// CR, and everything else, as stored.
class keys_cursor_class {
 public:
  keys_cursor_class(const char* data, size_t size) : data_(data), size_(size) {}

  // The next character, or false at the end of the data.
  bool get(char* c) {
    if (at_ >= size_) return false;
    if (data_[at_] == '\r' && at_ + 1 < size_ && data_[at_ + 1] == '\n') at_++;
    *c = data_[at_++];
    return true;
  }
  // The next character without taking it.
  bool peek(char* c) const {
    if (at_ >= size_) return false;
    *c = (data_[at_] == '\r' && at_ + 1 < size_) && data_[at_ + 1] == '\n' ? '\n' : data_[at_];
    return true;
  }

 private:
  const char* data_;
  size_t size_;
  size_t at_ = 0;
};

bool is_line_end(char c) { return c == '\r' || c == '\n'; }

// The blanks a number read skips first (the C locale's white space).
bool is_space(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

// A whole number as the stream's number read takes it: white space skipped, an optional sign,
// then at least one digit; the digits end at the first other character, which stays. A number
// outside the int range is not read.
bool read_int(keys_cursor_class* in, int* value) {
  char c = 0;
  for (;;) {
    if (!in->peek(&c)) return false;
    if (!is_space(c)) break;
    in->get(&c);
  }
  bool negative = false;
  if (c == '+' || c == '-') {
    negative = c == '-';
    in->get(&c);
  }
  // The largest magnitude an int takes with this sign.
  const int64_t limit = negative ? int64_t(2147483648LL) : int64_t(2147483647LL);
  int64_t magnitude = 0;
  bool any = false, over = false;
  while (in->peek(&c) && c >= '0' && c <= '9') {
    in->get(&c);
    any = true;
    if (!over) {
      magnitude = magnitude * 10 + (c - '0');
      if (magnitude > limit) over = true;
    }
  }
  if (!any || over) return false;
  *value = static_cast<int>(negative ? -magnitude : magnitude);
  return true;
}

// Takes characters up to and with the next line end; false when the data ends first.
bool skip_line(keys_cursor_class* in) {
  char c = 0;
  while (in->get(&c))
    if (is_line_end(c)) return true;
  return false;
}

}  // namespace

keys_read_struct KEYS_read_bytes(const char* data, size_t size) {
  keys_read_struct out;
  keys_cursor_class in(data, size);
  char c = 0;
  if (!in.get(&c) || (c != 'I' && c != 'A')) {
    out.result = KEYS_BAD_LETTER;
    return out;
  }
  in.get(&c);  // the header line's end (whatever the character)
  if (!read_int(&in, &out.version)) {
    out.result = KEYS_BAD_HEADER;
    return out;
  }
  if (out.version != KEYS_FILE_VERSION) {
    out.result = KEYS_BAD_VERSION;
    return out;
  }
  if (!skip_line(&in)) {
    out.result = KEYS_BAD_HEADER;
    return out;
  }
  for (int i = 0; i < MNW_KEY_COMMANDS; i++) {
    // The key is the line's first character as read; the rest of the line is skipped even when
    // that character was the line's end, so an empty line moves the later keys down.
    if (!in.get(&out.key[i]) || !skip_line(&in)) {
      out.result = KEYS_SHORT;
      return out;
    }
  }
  out.result = KEYS_OK;
  return out;
}

keys_read_struct KEYS_read_file(const std::string& path) {
  // A path the programs' texts cannot hold names no file they could open (and converting it
  // would be the fatal length alert, which this reader never raises).
  if (path.size() >= TEXT_MAX) return keys_read_struct{};
  std::string platform_path = path;
  set_dir_chars(&platform_path);
  plat_ifstream_class file(platform_path, std::ios::in | std::ios::binary);
  if (!file.is_open()) return keys_read_struct{};
  const std::string bytes{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
  return KEYS_read_bytes(bytes.data(), bytes.size());
}

std::string KEYS_file_bytes(const char* keys, const char* const* texts,
                            const std::string& notice) {
  std::string out = "I\r\n" + std::to_string(KEYS_FILE_VERSION) + " " + notice + "\r\n";
  for (int i = 0; i < MNW_KEY_COMMANDS; i++) {
    out += keys[i];
    out += ' ';
    out += texts[i];
    out += "\r\n";
  }
  return out;
}
