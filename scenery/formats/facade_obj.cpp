// The facade file reader.
//
// Numbers are read locale-free with std::from_chars, decimal only: the longest leading part of a
// token that forms a decimal number, 0 when there is none. "inf", "nan" and hexadecimal forms
// read as 0, and so does a value outside the range of the width it is stored in, so what reaches
// the facade builder is always finite.
#include "scenery/formats/facade_obj.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "scenery/formats/mem_file.h"

namespace {

// The length of the longest decimal number at the start of `s`: optional sign, digits with an
// optional point and digits (or a point and digits), then an optional exponent with digits.
size_t fac_number_prefix(std::string_view s) {
  size_t i = 0;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
  size_t digits = 0;
  while (i < s.size() && s[i] >= '0' && s[i] <= '9') ++i, ++digits;
  if (i < s.size() && s[i] == '.') {
    size_t j = i + 1, frac = 0;
    while (j < s.size() && s[j] >= '0' && s[j] <= '9') ++j, ++frac;
    if (digits + frac > 0) {
      i = j;
      digits += frac;
    }
  }
  if (digits == 0) return 0;
  if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
    size_t j = i + 1;
    if (j < s.size() && (s[j] == '+' || s[j] == '-')) ++j;
    const size_t exp_start = j;
    while (j < s.size() && s[j] >= '0' && s[j] <= '9') ++j;
    if (j > exp_start) i = j;
  }
  return i;
}

template <class T>
T fac_read_real(const std::string& token) {
  std::string_view s(token);
  const size_t n = fac_number_prefix(s);
  if (n == 0) return T(0);
  s = s.substr(0, n);
  if (s[0] == '+') s.remove_prefix(1);
  T v = 0;
  const auto [ptr, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  if (ec != std::errc() || !std::isfinite(v)) return T(0);
  return v;
}

// RING and TWO_SIDED: only whether the leading integer is non-zero; a long digit string counts
// as non-zero without being converted.
bool fac_read_flag(const std::string& token) {
  size_t i = 0;
  if (i < token.size() && (token[i] == '+' || token[i] == '-')) ++i;
  bool any = false;
  for (; i < token.size() && token[i] >= '0' && token[i] <= '9'; ++i)
    if (token[i] != '0') any = true;
  return any;
}

std::pair<float, float> fac_pair(const std::vector<std::string>& t) {
  return {fac_read_real<float>(t[1]), fac_read_real<float>(t[2])};
}

void fac_apply_record(const std::vector<std::string>& t, FacadeObj_t& obj) {
  const std::string& key = t[0];
  const size_t n = t.size();
  if (n == 2 && key == "TEXTURE") {
    obj.texture = t[1];
  } else if (n == 2 && key == "TEXTURE_LIT") {
    obj.texture_lit = t[1];
  } else if (n == 2 && key == "RING") {
    obj.is_ring = fac_read_flag(t[1]);
  } else if (n == 2 && key == "TWO_SIDED") {
    obj.two_sided = fac_read_flag(t[1]);
  } else if (n == 3 && key == "LOD") {
    FacadeLOD_t lod;
    lod.lod_near = fac_read_real<float>(t[1]);
    lod.lod_far = fac_read_real<float>(t[2]);
    obj.lods.push_back(std::move(lod));
  } else if (obj.lods.empty()) {
    return;
  } else if (n == 3 && key == "ROOF") {
    obj.lods.back().roof_s.push_back(fac_read_real<double>(t[1]));
    obj.lods.back().roof_t.push_back(fac_read_real<double>(t[2]));
  } else if (n == 3 && key == "WALL") {
    FacadeWall_t wall;
    wall.min_width = fac_read_real<double>(t[1]);
    wall.max_width = fac_read_real<double>(t[2]);
    obj.lods.back().walls.push_back(std::move(wall));
  } else if (!obj.lods.back().walls.empty()) {
    FacadeWall_t& w = obj.lods.back().walls.back();
    if (n == 3 && key == "SCALE") {
      w.x_scale = fac_read_real<double>(t[1]);
      w.y_scale = fac_read_real<double>(t[2]);
    } else if (n == 2 && key == "ROOF_SLOPE") {
      w.roof_slope = fac_read_real<double>(t[1]);
    } else if (n == 3 && key == "LEFT") {
      w.s_panels.push_back(fac_pair(t));
      ++w.left;
    } else if (n == 3 && key == "CENTER") {
      w.s_panels.push_back(fac_pair(t));
      ++w.center;
    } else if (n == 3 && key == "RIGHT") {
      w.s_panels.push_back(fac_pair(t));
      ++w.right;
    } else if (n == 3 && key == "BOTTOM") {
      w.t_floors.push_back(fac_pair(t));
      ++w.bottom;
    } else if (n == 3 && key == "MIDDLE") {
      w.t_floors.push_back(fac_pair(t));
      ++w.middle;
    } else if (n == 3 && key == "TOP") {
      w.t_floors.push_back(fac_pair(t));
      ++w.top;
    }
  }
}

void fac_read_line(MFTextScanner* s, std::vector<std::string>& tokens) {
  TextScanner_TokenizeLine(s, " \t", "\r\n#", TokenizeVector, &tokens);
  TextScanner_Next(s);
}

// The next line that yields a token (or the file's end) into `tokens`, emptied first.
void fac_read_header_line(MFTextScanner* s, std::vector<std::string>& tokens) {
  tokens.clear();
  while (!TextScanner_IsDone(s) && tokens.empty()) fac_read_line(s, tokens);
}

bool fac_read_header(MFTextScanner* s) {
  std::vector<std::string> tokens;
  fac_read_header_line(s, tokens);
  if (TextScanner_IsDone(s) || tokens.size() != 1 || (tokens[0] != "I" && tokens[0] != "A"))
    return false;
  fac_read_header_line(s, tokens);
  if (TextScanner_IsDone(s) || tokens.empty() || tokens[0] != "800") return false;
  fac_read_header_line(s, tokens);
  return !tokens.empty() && tokens[0] == "FACADE";
}

}  // namespace

bool TokenizeVector(const char* inBegin, const char* inEnd, void* inRef) {
  static_cast<std::vector<std::string>*>(inRef)->emplace_back(inBegin, inEnd);
  return true;
}

bool ReadFacadeObjFile(const char* inPath, FacadeObj_t& outObj) {
  outObj.lods.clear();
  outObj.is_ring = true;
  outObj.two_sided = false;
  outObj.texture_lit.clear();

  MFMemFile* mf = MemFile_Open(inPath);
  if (!mf) return false;
  MFTextScanner* s = TextScanner_Open(mf);
  if (!s) {
    MemFile_Close(mf);
    return false;
  }
  bool ok = false;
  try {
    ok = fac_read_header(s);
    std::vector<std::string> tokens;
    while (ok && !TextScanner_IsDone(s)) {
      tokens.clear();
      fac_read_line(s, tokens);
      if (!tokens.empty()) fac_apply_record(tokens, outObj);
    }
  } catch (...) {
    // Running out of memory is the caller's to handle, with nothing left open.
    TextScanner_Close(s);
    MemFile_Close(mf);
    throw;
  }
  TextScanner_Close(s);
  MemFile_Close(mf);
  return ok;
}
