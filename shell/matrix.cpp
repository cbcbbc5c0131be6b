// 4 x 4 matrix and 3-vector operations behind the camera.
#include "shell/matrix.h"

#include <cmath>
#include <cstring>
#include <utility>

const double gIdentity[16] = {1.0, 0.0, 0.0, 0.0, 0.0, 1.0, 0.0, 0.0,
                              0.0, 0.0, 1.0, 0.0, 0.0, 0.0, 0.0, 1.0};

void setIdentityMatrix(double* m) { std::memcpy(m, gIdentity, sizeof(gIdentity)); }

void copyMatrix(double* dst, const double* src) { std::memmove(dst, src, 16 * sizeof(double)); }

void multMatrices(double* dst, const double* a, const double* b) {
  for (int c = 0; c < 4; ++c)
    for (int r = 0; r < 4; ++r) {
      double sum = 0.0;
      for (int k = 0; k < 4; ++k) sum += a[k * 4 + r] * b[c * 4 + k];
      dst[c * 4 + r] = sum;
    }
}

void applyMatrixVec(double* vec, const double* m) {
  double in[4] = {vec[0], vec[1], vec[2], vec[3]};
  for (int r = 0; r < 4; ++r)
    vec[r] = m[r] * in[0] + m[4 + r] * in[1] + m[8 + r] * in[2] + m[12 + r] * in[3];
}

// Gauss-Jordan on [M | I], one row per array of 8, with partial pivoting. The pivot search is a
// single upward pass of neighbour swaps: the largest value rises to the top and on a tie the
// upper row stays, which fixes the rounding of every inverse.
namespace {

using row_t = double[8];

// Brings the largest |row[col]| among rows first..3 up to row first.
void bubble_pivot(row_t* rows[4], int first, int col) {
  for (int lower = 3; lower > first; --lower)
    if (std::fabs((*rows[lower])[col]) > std::fabs((*rows[lower - 1])[col]))
      std::swap(rows[lower], rows[lower - 1]);
}

// row[k] -= factor * pivot[k] for k = from..7.
void subtract_row(double* row, const double* pivot, double factor, int from) {
  for (int k = from; k < 8; ++k) row[k] -= factor * pivot[k];
}

}  // namespace

unsigned char invertMatrix(double* out, const double* m) {
  double work[4][8];
  for (int i = 0; i < 4; ++i) {
    for (int j = 0; j < 4; ++j) {
      work[i][j] = m[j * 4 + i];
      work[i][4 + j] = (i == j) ? 1.0 : 0.0;
    }
  }
  row_t* rows[4] = {&work[0], &work[1], &work[2], &work[3]};

  for (int col = 0; col < 3; ++col) {
    bubble_pivot(rows, col, col);
    const double* pivot = *rows[col];
    if (pivot[col] == 0.0) return 0;
    for (int i = col + 1; i < 4; ++i) {
      double* row = *rows[i];
      subtract_row(row, pivot, row[col] / pivot[col], col + 1);
    }
  }
  double* r0 = *rows[0];
  double* r1 = *rows[1];
  double* r2 = *rows[2];
  double* r3 = *rows[3];
  if (r3[3] == 0.0) return 0;

  for (int k = 4; k < 8; ++k) r3[k] /= r3[3];
  for (int k = 4; k < 8; ++k) r2[k] = (r2[k] - r3[k] * r2[3]) / r2[2];
  subtract_row(r1, r3, r1[3], 4);
  subtract_row(r0, r3, r0[3], 4);
  for (int k = 4; k < 8; ++k) r1[k] = (r1[k] - r2[k] * r1[2]) / r1[1];
  subtract_row(r0, r2, r0[2], 4);
  for (int k = 4; k < 8; ++k) r0[k] = (r0[k] - r1[k] * r0[1]) / r0[0];

  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j) out[j * 4 + i] = (*rows[i])[4 + j];
  return 1;
}

namespace {

// Scales to length 1 unless the length is exactly 0 (the look-at rule, unlike vec3_normalize).
void mtx_unit_unless_zero(double* v) {
  const double len = std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
  if (len == 0.0) return;
  v[0] /= len;
  v[1] /= len;
  v[2] /= len;
}

}  // namespace

void buildLookAtMatrix(double* m, double eyex, double eyey, double eyez, double centerx,
                       double centery, double centerz, double upx, double upy, double upz) {
  double z[3] = {eyex - centerx, eyey - centery, eyez - centerz};
  mtx_unit_unless_zero(z);
  double y[3] = {upx, upy, upz};
  double x[3];
  vec3_cross(x, y, z);
  vec3_cross(y, z, x);
  mtx_unit_unless_zero(x);
  mtx_unit_unless_zero(y);
  const double eye[3] = {eyex, eyey, eyez};
  const double* rows[3] = {x, y, z};
  for (int r = 0; r < 3; ++r) {
    m[r] = rows[r][0];
    m[4 + r] = rows[r][1];
    m[8 + r] = rows[r][2];
    m[12 + r] = -(rows[r][0] * eye[0] + rows[r][1] * eye[1] + rows[r][2] * eye[2]);
  }
  m[3] = m[7] = m[11] = 0.0;
  m[15] = 1.0;
}

void buildFrustumMatrix(double* m, double left, double right, double b, double t, double n,
                        double f) {
  std::memset(m, 0, 16 * sizeof(double));
  m[0] = 2.0 * n / (right - left);
  m[5] = 2.0 * n / (t - b);
  m[8] = (right + left) / (right - left);
  m[9] = (t + b) / (t - b);
  m[10] = -(f + n) / (f - n);
  m[11] = -1.0;
  m[14] = -2.0 * f * n / (f - n);
}

void buildOrthoMatrix(double* m, double left, double right, double bottom, double top,
                      double nearval, double farval) {
  std::memset(m, 0, 16 * sizeof(double));
  m[0] = 2.0 / (right - left);
  m[5] = 2.0 / (top - bottom);
  m[10] = -2.0 / (farval - nearval);
  m[12] = -(right + left) / (right - left);
  m[13] = -(top + bottom) / (top - bottom);
  m[14] = -(farval + nearval) / (farval - nearval);
  m[15] = 1.0;
}

void buildRotation(double* m, double angle, double x, double y, double z) {
  constexpr double deg_to_rad = 0.017453292519943295;
  const double s = std::sin(angle * deg_to_rad);
  const double c = std::cos(angle * deg_to_rad);
  setIdentityMatrix(m);

  // An axis along x, y or z is taken by its sign alone, however short: the world drawing turns
  // about unit axes every frame and gets exact zeros off the rotation plane this way.
  const bool has_x = x != 0.0, has_y = y != 0.0, has_z = z != 0.0;
  if (has_x && !has_y && !has_z) {
    const double sx = x > 0.0 ? s : -s;
    m[5] = m[10] = c;
    m[9] = -sx;
    m[6] = sx;
    return;
  }
  if (!has_x && has_y && !has_z) {
    const double sy = y > 0.0 ? s : -s;
    m[0] = m[10] = c;
    m[8] = sy;
    m[2] = -sy;
    return;
  }
  if (!has_x && !has_y && has_z) {
    const double sz = z > 0.0 ? s : -s;
    m[0] = m[5] = c;
    m[4] = -sz;
    m[1] = sz;
    return;
  }

  const double len = std::sqrt(x * x + y * y + z * z);
  if (!(len > 0.0001)) return;  // too short to name a direction (NaN included)
  x /= len;
  y /= len;
  z /= len;
  const double one_c = 1.0 - c;
  m[0] = x * x * one_c + c;
  m[4] = x * y * one_c - z * s;
  m[8] = z * x * one_c + y * s;
  m[1] = x * y * one_c + z * s;
  m[5] = y * y * one_c + c;
  m[9] = y * z * one_c - x * s;
  m[2] = z * x * one_c - y * s;
  m[6] = y * z * one_c + x * s;
  m[10] = z * z * one_c + c;
}

void applyTranslation(double* m, double x, double y, double z) {
  for (int i = 0; i < 4; ++i) m[12 + i] += m[i] * x + m[4 + i] * y + m[8 + i] * z;
}

void vec3_assign(double* vec, double x, double y, double z) {
  vec[0] = x;
  vec[1] = y;
  vec[2] = z;
}

void vec3_normalize(double* vec) {
  const double len = std::sqrt(vec[0] * vec[0] + vec[1] * vec[1] + vec[2] * vec[2]);
  if (len > 0.0) {
    vec[0] /= len;
    vec[1] /= len;
    vec[2] /= len;
  }
}

void vec3_cross(double* dst, const double* a, const double* b) {
  const double x = a[1] * b[2] - a[2] * b[1];
  const double y = a[2] * b[0] - a[0] * b[2];
  const double z = a[0] * b[1] - a[1] * b[0];
  vec3_assign(dst, x, y, z);
}
