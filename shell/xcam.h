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
  void CalcLocation(double* location);
  void mtr_to_pix(double* inXYZ, double* outPixel);
  void LoadPerspective();
  void LoadModelView();
  bool SphereInView(double x, double y, double z, double radius);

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
