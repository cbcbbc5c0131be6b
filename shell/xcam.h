// The camera: the projection and model-view matrices the program loads into OpenGL, kept here
// so that culling, picking and labels never read GL state back.
//
// Matrices are 16 doubles, column-major (row r, column c at index c * 4 + r), as GL loads them.
// One instance, the global xcam, used on the main thread only.
#pragma once

class xcam_class {
 public:
  xcam_class();

  void SetupOrtho(double left, double right, double bottom, double top, double zNear,
                  double zFar);
  void SetupFrustum(double left, double right, double bottom, double top, double zNear,
                    double zFar);
  void SetFakeFarClippingPlane(double d);
  void Identity();
  void Translate(double x, double y, double z);
  void Rotate(double angle, double x, double y, double z);
  // Points the camera at `center` from `distance` away: heading turns about the vertical y axis
  // from x towards z, tilt raises the eye above the horizontal plane (degrees). Replaces the
  // model-view matrix; the eye position is computed again on the next CalcLocation.
  void LookAtPtFromDir(double centerx, double centery, double centerz, double heading,
                       double tilt, double distance);
  // Eye position in world coordinates (three doubles), cached until the next matrix change; the
  // origin when the model-view cannot be inverted.
  void CalcLocation(double* location);
  // World point to logical screen pixels of the whole window (two doubles), through GL's current
  // viewport and the logical-screen mapping of mnw.
  void mtr_to_pix(double* inXYZ, double* outPixel);
  // The same with the viewport (x, y, width, height in window pixels) and the mapping given:
  // logical = window / xy_scale - x_off, the inverse of the drawing's (logical + x_off) * scale.
  void mtr_to_pix_in(const double* inXYZ, const float* viewport, float x_off, float xy_scale,
                     double* outPixel) const;
  // Make GL_PROJECTION, respectively GL_MODELVIEW, current and load the camera's matrix into it.
  void LoadPerspective();
  void LoadModelView();
  // True when a sphere given in world coordinates may be in view. Values exactly on the near,
  // far or orthographic bounds count as in view; a sphere exactly touching a side plane from
  // outside does not. Side normals are not of unit length, so the side test errs on the side of
  // keeping a sphere.
  bool SphereInView(double x, double y, double z, double radius) const;

  bool mIsOrtho;  // true after SetupOrtho and after construction
  // Near, far and culling-far planes as eye-space z values (the set-up distances negated).
  double mNear;
  double mFar;
  double mFakeFar;
  // Side planes of the last frustum: eye-space normals through the eye, pointing into the
  // view, not of unit length.
  double mTop[3];
  double mLeft[3];
  double mRight[3];
  double mBottom[3];
  // Bounds of the last orthographic set-up.
  double mOrthoTop;
  double mOrthoLeft;
  double mOrthoRight;
  double mOrthoBottom;
  double mLocation[4];  // eye position in world coordinates, valid while !mLocationStale
  bool mLocationStale;  // set by every matrix change
  double mPerspective[16];
  double mModelView[16];
};

// Both matrices start as the identity with the eye position still to be worked out; the planes
// and bounds start at zero until the first set-up.
inline xcam_class::xcam_class()
    : mIsOrtho(true),
      mNear(0.0),
      mFar(0.0),
      mFakeFar(0.0),
      mTop{},
      mLeft{},
      mRight{},
      mBottom{},
      mOrthoTop(0.0),
      mOrthoLeft(0.0),
      mOrthoRight(0.0),
      mOrthoBottom(0.0),
      mLocation{},
      mLocationStale(true),
      mPerspective{},
      mModelView{} {
  for (int i = 0; i < 4; ++i) {
    mPerspective[i * 5] = 1.0;
    mModelView[i * 5] = 1.0;
  }
}

inline bool xcam_class::SphereInView(double x, double y, double z, double radius) const {
  const double* M = mModelView;
  const double ze = x * M[2] + y * M[6] + z * M[10] + M[14];
  if (ze - radius > mNear || ze + radius < mFakeFar) return false;
  const double xe = x * M[0] + y * M[4] + z * M[8] + M[12];
  const double ye = x * M[1] + y * M[5] + z * M[9] + M[13];
  if (mIsOrtho) {
    return !(xe + radius < mOrthoLeft || xe - radius > mOrthoRight ||
             ye + radius < mOrthoBottom || ye - radius > mOrthoTop);
  }
  const double* const planes[4] = {mBottom, mLeft, mRight, mTop};
  for (const double* n : planes)
    if (-(n[0] * xe + n[1] * ye + n[2] * ze) >= radius) return false;
  return true;
}

// Defined with the camera's code in shell/xcam.cpp.
extern xcam_class xcam;
