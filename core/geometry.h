// The geometry values every scenery, flight-model and editor unit passes around: points, vectors,
// segments, polygons, spheres, lines and planes in double precision.
//
// Header only and free of project headers, so any folder may include it. All values are plain
// copies; nothing here allocates but Polygon3.
#pragma once

#include <cmath>
#include <cstddef>
#include <vector>

// Ground size of one repeat of a projected texture, metres along local x and along local z (the
// terrain definitions read it, the render layers carry it).
struct ogl_proj_struct {
  float x_tex_size_m;
  float y_tex_size_m;
};

// A point in bucket space: x is local x (east), y is local z (south), metres.
struct Point2 {
  double x;
  double y;
  Point2() : x(0.0), y(0.0) {}
  Point2(const Point2& rhs) = default;
  Point2(double in_x, double in_y) : x(in_x), y(in_y) {}
  Point2& operator=(const Point2& rhs) = default;
};

// A horizontal direction: in the road code dx runs along local x and dy along local z.
struct Vector2 {
  double dx = 0.0;
  double dy = 0.0;
  Vector2() = default;
  Vector2(double in_dx, double in_dy) : dx(in_dx), dy(in_dy) {}

  // Unit length; a zero vector stays as it is.
  void normalize() {
    const double len = std::sqrt(dx * dx + dy * dy);
    if (len != 0.0) {
      dx /= len;
      dy /= len;
    }
  }
  Vector2& operator+=(const Vector2& rhs) {
    dx += rhs.dx;
    dy += rhs.dy;
    return *this;
  }
};

struct Vector3;

// A point in the local frame, metres.
struct Point3 {
  double x = 0.0;
  double y = 0.0;
  double z = 0.0;
  Point3() = default;
  Point3(double in_x, double in_y, double in_z) : x(in_x), y(in_y), z(in_z) {}

  // Exact: callers use it to find a chain that comes back to the very same point.
  bool operator==(const Point3& rhs) const { return x == rhs.x && y == rhs.y && z == rhs.z; }
  inline Point3 operator+(const Vector3& v) const;
};

struct Vector3 {
  double dx = 0.0;
  double dy = 0.0;
  double dz = 0.0;
  Vector3() = default;
  Vector3(double in_dx, double in_dy, double in_dz) : dx(in_dx), dy(in_dy), dz(in_dz) {}
  // The point's coordinates as a vector from the origin.
  explicit Vector3(const Point3& p) : dx(p.x), dy(p.y), dz(p.z) {}
  // From p1 to p2.
  Vector3(const Point3& p1, const Point3& p2) : dx(p2.x - p1.x), dy(p2.y - p1.y), dz(p2.z - p1.z) {}

  // this x rhs, right-handed: (1, 0, 0) x (0, 1, 0) = (0, 0, 1).
  Vector3 cross(const Vector3& rhs) const {
    return Vector3(dy * rhs.dz - dz * rhs.dy, dz * rhs.dx - dx * rhs.dz, dx * rhs.dy - dy * rhs.dx);
  }
  double dot(const Vector3& rhs) const { return dx * rhs.dx + dy * rhs.dy + dz * rhs.dz; }
  double squared_length() const { return dot(*this); }
  Vector3 operator*(double s) const { return Vector3(dx * s, dy * s, dz * s); }
  // Unit length; a zero vector stays zero.
  void normalize() {
    const double len = std::sqrt(squared_length());
    if (len != 0.0) {
      dx /= len;
      dy /= len;
      dz /= len;
    }
  }
};

inline Point3 Point3::operator+(const Vector3& v) const { return Point3(x + v.dx, y + v.dy, z + v.dz); }

struct Segment3 {
  Point3 p1;
  Point3 p2;
  Segment3() = default;
  Segment3(const Point3& in_p1, const Point3& in_p2) : p1(in_p1), p2(in_p2) {}

  // The point at fraction s from p1 (s = 0) to p2 (s = 1). Written as a weighted sum rather than
  // p1 + s (p2 - p1) so that s = 1 gives p2 exactly.
  Point3 midpoint(double s) const {
    return Point3(s * p2.x + (1.0 - s) * p1.x, s * p2.y + (1.0 - s) * p1.y,
                  s * p2.z + (1.0 - s) * p1.z);
  }
  double squared_length() const { return Vector3(p1, p2).squared_length(); }
};

// One winding: side i runs from point i to point i + 1, the last side back to point 0.
struct Polygon3 : std::vector<Point3> {
  using std::vector<Point3>::vector;
  // i must be below size().
  Segment3 side(std::size_t i) const {
    const std::size_t next = i + 1 < size() ? i + 1 : 0;
    return Segment3((*this)[i], (*this)[next]);
  }
};

// A bounding sphere; one whose radius_squared is not above 0 is empty: it encloses nothing and
// adding it to another changes nothing.
struct Sphere3 {
  Point3 c;
  double radius_squared = 0.0;
  Sphere3() = default;
  Sphere3(const Point3& in_c, double in_radius_squared) : c(in_c), radius_squared(in_radius_squared) {}

  // Points on the surface count as inside.
  bool contains(const Point3& p) const { return Vector3(c, p).squared_length() <= radius_squared; }
};

// An infinite line through p along v (v is not normalised).
struct Line3 {
  Point3 p;
  Vector3 v;
  Line3() = default;
  explicit Line3(const Segment3& s) : p(s.p1), v(s.p1, s.p2) {}
  Line3(const Point3& in_p, const Point3& in_q) : p(in_p), v(in_p, in_q) {}
};

// The points x with n . x = ndotp; n has unit length unless the plane was made from a zero normal.
struct Plane3 {
  Vector3 n;
  double ndotp = 0.0;
  Plane3() = default;
  Plane3(const Point3& p, const Vector3& normal) : n(normal) {
    n.normalize();
    ndotp = n.dot(Vector3(p));
  }

  // False, leaving out untouched, when the line runs exactly parallel to the plane.
  bool intersect(const Line3& l, Point3& out) const {
    const double ndotv = n.dot(l.v);
    if (ndotv == 0.0) return false;
    const double t = (ndotp - n.dot(Vector3(l.p))) / ndotv;
    out = l.p + l.v * t;
    return true;
  }
};
