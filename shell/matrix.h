// 4 x 4 matrices and 3-vectors in double precision, for the camera and whoever projects by hand.
//
// A matrix is 16 doubles in column-major order: row r, column c at index c * 4 + r, the layout
// GL's matrix-loading calls take. A point is four doubles (x, y, z, w). Every matrix pointer
// below points at 16 doubles; none of these functions touch GL.
#pragma once

extern const double gIdentity[16];

void setIdentityMatrix(double* m);
void copyMatrix(double* dst, const double* src);

// dst = a x b. dst must be neither a nor b.
void multMatrices(double* dst, const double* a, const double* b);

// vec (four doubles) = m x vec.
void applyMatrixVec(double* vec, const double* m);

// Writes the inverse of m to out and returns 1; returns 0 for a singular matrix (an exact zero
// pivot) and leaves out untouched.
unsigned char invertMatrix(double* out, const double* m);

// The projections of GL's frustum and ortho calls.
void buildFrustumMatrix(double* m, double left, double right, double b, double t, double n,
                        double f);
// The view matrix of an eye at `eye` looking at `center` with `up` above, written into m (GL's
// look-at, not multiplied onto anything). An eye on the centre gives a zero view direction; the
// side and up rows then come out zero and only the last row stays.
void buildLookAtMatrix(double* m, double eyex, double eyey, double eyez, double centerx,
                       double centery, double centerz, double upx, double upy, double upz);
void buildOrthoMatrix(double* m, double left, double right, double bottom, double top,
                      double nearval, double farval);

// GL's rotate: angle in degrees about (x, y, z), right-handed. An axis with exactly one non-zero
// component is taken by its sign alone; any other axis of length 0.0001 or less gives the
// identity.
void buildRotation(double* m, double angle, double x, double y, double z);

// m = m x translation(x, y, z).
void applyTranslation(double* m, double x, double y, double z);

void vec3_assign(double* vec, double x, double y, double z);
// Scales to length 1; a zero vector stays as it is.
void vec3_normalize(double* vec);
// dst = a x b (cross product).
void vec3_cross(double* dst, const double* a, const double* b);
