// Object files made in code.
#include "tests/support/obj/obj_writer.h"

#include <cstdio>

namespace {

// Builds object files in two steps: the small makers pack numbers into command records, then
// OBJW_write_700 or OBJW_write_2 prints a description's records in order. Records are not checked,
// so a malformed file is as easy to describe as a sound one. Numbers get nine significant digits,
// enough for a finite float to survive the trip to text and back. OBJW_cut and OBJW_replace work
// on the finished text.
std::string num(float v) {
  char b[48];
  std::snprintf(b, sizeof(b), "%.9g", static_cast<double>(v));
  return b;
}

// Blanks go only between numbers, so {1, 0.5} gives "1 0.5". An empty row still gives an empty
// line.
void line_of(std::string* out, const std::vector<float>& v) {
  for (size_t i = 0; i < v.size(); ++i) *out += (i ? " " : "") + num(v[i]);
  *out += "\n";
}

}  // namespace

// The six numbers form one vertex row, so they are printed on the line below the keyword, not
// beside it.
objw_cmd_struct OBJW_light(float x, float y, float z, float r, float g, float b) {
  return {"light", {}, {{x, y, z, r, g, b}}, false, ""};
}

objw_cmd_struct OBJW_line(const std::vector<std::vector<float>>& xyz_rgb) {
  return {"line", {}, xyz_rgb, false, ""};
}

objw_cmd_struct OBJW_prim(const std::string& word, const std::vector<std::vector<float>>& xyzst) {
  return {word, {}, xyzst, false, ""};
}

// Differs from OBJW_prim only in write_count: four rows under quad_strip make the line "quad_strip
// 4".
objw_cmd_struct OBJW_counted(const std::string& word,
                             const std::vector<std::vector<float>>& xyzst) {
  return {word, {}, xyzst, true, ""};
}

objw_cmd_struct OBJW_attr(const std::string& word, const std::vector<float>& values) {
  return {word, values, {}, false, ""};
}

objw_cmd_struct OBJW_flat_quad(const std::string& word, float x0, float z0, float x1, float z1,
                               float h) {
  // Clockwise seen from above (x east, z south), as hard surfaces need.
  return OBJW_prim(word, {{x0, h, z0, 0, 0}, {x1, h, z0, 1, 0}, {x1, h, z1, 1, 1}, {x0, h, z1, 0, 1}});
}

std::string OBJW_write_700(const objw_desc_struct& d) {
  std::string out = "A\n700 object file\nOBJ made by the object writer\n" + d.texture +
                    "  // texture\n";
  for (const objw_cmd_struct& c : d.cmds) {
    out += c.head;
    // The count is taken from the rows, so it agrees with them, and it comes before any values.
    if (c.write_count) out += " " + std::to_string(c.vertices.size());
    for (float v : c.values) out += " " + num(v);
    if (!c.comment.empty()) out += "  " + c.comment;
    out += "\n";
    for (const std::vector<float>& v : c.vertices) line_of(&out, v);
  }
  out += "end\n";
  return out;
}

// Ignores write_count and comment, so a count wanted on the code's line must be among the values.
std::string OBJW_write_2(const objw_desc_struct& d) {
  std::string out = "I\n2 object file\n" + d.texture + "\n";
  for (const objw_cmd_struct& c : d.cmds) {
    out += c.head;
    for (float v : c.values) out += " " + num(v);
    out += "\n";
    for (const std::vector<float>& v : c.vertices) line_of(&out, v);
  }
  out += "99\n";
  return out;
}

std::string OBJW_cut(const std::string& text, size_t keep) {
  return text.substr(0, keep < text.size() ? keep : text.size());
}

// When `from` is absent the text comes back unchanged without a sign, so a misspelt word leaves a
// test reading the unbroken file.
std::string OBJW_replace(const std::string& text, const std::string& from, const std::string& to) {
  const size_t at = text.find(from);
  if (at == std::string::npos) return text;
  return text.substr(0, at) + to + text.substr(at + from.size());
}

objw_desc_struct OBJW_box_object(int quads, float size) {
  objw_desc_struct d;
  d.texture = "box";
  const float h = size;
  for (int q = 0; q < quads; ++q) {
    // Integer division gives each four quads one level. With size 2, quads 0 to 3 span heights 0
    // to 2, and quad 5 spans 2 to 4 on the x = h side.
    const float y0 = static_cast<float>(q / 4) * h, y1 = y0 + h;
    // The sides run round the box, each starting at the bottom corner where the one before ended.
    // There is no top or bottom face.
    switch (q % 4) {
      case 0:
        d.cmds.push_back(OBJW_prim("quad", {{0, y0, 0, 0, 0}, {0, y1, 0, 0, 1}, {h, y1, 0, 1, 1},
                                            {h, y0, 0, 1, 0}}));
        break;
      case 1:
        d.cmds.push_back(OBJW_prim("quad", {{h, y0, 0, 0, 0}, {h, y1, 0, 0, 1}, {h, y1, h, 1, 1},
                                            {h, y0, h, 1, 0}}));
        break;
      case 2:
        d.cmds.push_back(OBJW_prim("quad", {{h, y0, h, 0, 0}, {h, y1, h, 0, 1}, {0, y1, h, 1, 1},
                                            {0, y0, h, 1, 0}}));
        break;
      default:
        d.cmds.push_back(OBJW_prim("quad", {{0, y0, h, 0, 0}, {0, y1, h, 0, 1}, {0, y1, 0, 1, 1},
                                            {0, y0, 0, 1, 0}}));
        break;
    }
  }
  return d;
}
