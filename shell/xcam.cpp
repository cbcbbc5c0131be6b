// The camera: projection and model-view set-up, the eye position, and projection to the screen.
#include "shell/xcam.h"

#include <GL/gl.h>

#include <cmath>

#include "core/mnw_struct.h"
#include "shell/matrix.h"

xcam_class xcam;

void xcam_class::SetupOrtho(double left, double right, double bottom, double top, double zNear,
                            double zFar) {
  mIsOrtho = true;
  buildOrthoMatrix(mPerspective, left, right, bottom, top, zNear, zFar);
  mOrthoTop = top;
  mOrthoLeft = left;
  mOrthoRight = right;
  mOrthoBottom = bottom;
  mNear = -zNear;
  mFar = -zFar;
  mFakeFar = mFar;
  mLocationStale = true;
}

void xcam_class::SetupFrustum(double left, double right, double bottom, double top,
                              double zNear, double zFar) {
  mIsOrtho = false;
  buildFrustumMatrix(mPerspective, left, right, bottom, top, zNear, zFar);

  // Each side plane passes through the eye and two neighbouring corners of the near rectangle;
  // taking the corners clockwise as seen from the eye makes every normal point inwards, whatever
  // the rectangle's offset from the axis.
  double tl[3], tr[3], bl[3], br[3];
  vec3_assign(tl, left, top, -zNear);
  vec3_assign(tr, right, top, -zNear);
  vec3_assign(bl, left, bottom, -zNear);
  vec3_assign(br, right, bottom, -zNear);
  vec3_normalize(tl);
  vec3_normalize(tr);
  vec3_normalize(bl);
  vec3_normalize(br);
  vec3_cross(mTop, tl, tr);
  vec3_cross(mRight, tr, br);
  vec3_cross(mBottom, br, bl);
  vec3_cross(mLeft, bl, tl);

  mNear = -zNear;
  mFar = -zFar;
  mFakeFar = mFar;
  mLocationStale = true;
}

void xcam_class::SetFakeFarClippingPlane(double d) { mFakeFar = -d; }

void xcam_class::Identity() {
  setIdentityMatrix(mModelView);
  mLocationStale = true;
}

void xcam_class::Translate(double x, double y, double z) {
  applyTranslation(mModelView, x, y, z);
  mLocationStale = true;
}

void xcam_class::Rotate(double angle, double x, double y, double z) {
  double rot[16], product[16];
  buildRotation(rot, angle, x, y, z);
  multMatrices(product, mModelView, rot);
  copyMatrix(mModelView, product);
  mLocationStale = true;
}

void xcam_class::LookAtPtFromDir(double centerx, double centery, double centerz,
                                 double heading, double tilt, double distance) {
  constexpr double deg = 0.017453292519943295;
  const double h = heading * deg, t = tilt * deg;
  const double g = std::cos(t) * distance;
  buildLookAtMatrix(mModelView, centerx + std::cos(h) * g, centery + std::sin(t) * distance,
                    centerz + std::sin(h) * g, centerx, centery, centerz, 0.0, 1.0, 0.0);
  mLocationStale = true;
}

void xcam_class::CalcLocation(double* location) {
  if (mLocationStale) {
    mLocation[0] = mLocation[1] = mLocation[2] = 0.0;
    mLocation[3] = 1.0;
    double inverse[16];
    if (invertMatrix(inverse, mModelView)) applyMatrixVec(mLocation, inverse);
    mLocationStale = false;
  }
  location[0] = mLocation[0];
  location[1] = mLocation[1];
  location[2] = mLocation[2];
}

void xcam_class::mtr_to_pix_in(const double* inXYZ, const float* viewport, float x_off,
                               float xy_scale, double* outPixel) const {
  double p[4] = {inXYZ[0], inXYZ[1], inXYZ[2], 1.0};
  applyMatrixVec(p, mModelView);
  applyMatrixVec(p, mPerspective);
  // A point on the eye plane has no perspective division; it still gets a (meaningless) value.
  if (p[3] != 0.0) {
    p[0] /= p[3];
    p[1] /= p[3];
  }
  // Window pixels to logical ones: x_off is a logical margin, so it comes off after scaling.
  outPixel[0] = (viewport[2] * (p[0] + 1.0) * 0.5 + viewport[0]) / xy_scale - x_off;
  outPixel[1] = (viewport[3] * (p[1] + 1.0) * 0.5 + viewport[1]) / xy_scale;
}

void xcam_class::mtr_to_pix(double* inXYZ, double* outPixel) {
  float viewport[4];
  glGetFloatv(GL_VIEWPORT, viewport);
  mtr_to_pix_in(inXYZ, viewport, mnw.x_off, mnw.xy_scale, outPixel);
}

void xcam_class::LoadPerspective() {
  glMatrixMode(GL_PROJECTION);
  glLoadMatrixd(mPerspective);
}

void xcam_class::LoadModelView() {
  glMatrixMode(GL_MODELVIEW);
  glLoadMatrixd(mModelView);
}
