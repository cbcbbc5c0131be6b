// Plug-in callbacks: the screen, graphics state, textures, the local frame, text and the camera.
// Until they are built, each notes its call and changes nothing; the elapsed time is real.
#include "plugins/callbacks.h"

#include "shell/standins.h"
#include "core/mnw_struct.h"

float AVGetElapsedTime() { return mnw.real_time; }

void AVGetScreenSize([[maybe_unused]] int* outWidth, [[maybe_unused]] int* outHeight) {
  STANDIN_note("AVGetScreenSize", {});
}

void AVGetMouseLocation([[maybe_unused]] int* outX, [[maybe_unused]] int* outY,
                        [[maybe_unused]] int inMenuBarOK) {
  STANDIN_note("AVGetMouseLocation", {double(inMenuBarOK)});
}

void AVSetGraphicsState([[maybe_unused]] int inEnableFog, [[maybe_unused]] int inNumberTexUnits,
                        [[maybe_unused]] int inEnableLighting,
                        [[maybe_unused]] int inEnableAlphaTesting,
                        [[maybe_unused]] int inEnableAlphaBlending,
                        [[maybe_unused]] int inEnableDepthTesting,
                        [[maybe_unused]] int inEnableDepthWriting) {
  STANDIN_note("AVSetGraphicsState",
               {double(inEnableFog), double(inNumberTexUnits), double(inEnableLighting),
                double(inEnableAlphaTesting), double(inEnableAlphaBlending),
                double(inEnableDepthTesting), double(inEnableDepthWriting)});
}

void AVBindTexture2d([[maybe_unused]] int inTextureID, [[maybe_unused]] int inTextureUnit) {
  STANDIN_note("AVBindTexture2d", {double(inTextureID), double(inTextureUnit)});
}

void AVGenerateTextureIDs([[maybe_unused]] int* outTextureIDs, [[maybe_unused]] int inCount) {
  STANDIN_note("AVGenerateTextureIDs", {double(inCount)});
}

int AVGetTexture([[maybe_unused]] int inTexture) {
  STANDIN_note("AVGetTexture", {double(inTexture)});
  return 0;
}

void AVWorldToLocal([[maybe_unused]] double inLatitude, [[maybe_unused]] double inLongitude,
                    [[maybe_unused]] double inAltitude, [[maybe_unused]] double* outX,
                    [[maybe_unused]] double* outY, [[maybe_unused]] double* outZ) {
  STANDIN_note("AVWorldToLocal", {double(inLatitude), double(inLongitude), double(inAltitude)});
}

void AVLocalToWorld([[maybe_unused]] double inX, [[maybe_unused]] double inY,
                    [[maybe_unused]] double inZ, [[maybe_unused]] double* outLatitude,
                    [[maybe_unused]] double* outLongitude, [[maybe_unused]] double* outAltitude) {
  STANDIN_note("AVLocalToWorld", {double(inX), double(inY), double(inZ)});
}

void AVDrawTranslucentDarkBox([[maybe_unused]] int inLeft, [[maybe_unused]] int inTop,
                              [[maybe_unused]] int inRight, [[maybe_unused]] int inBottom) {
  STANDIN_note("AVDrawTranslucentDarkBox",
               {double(inLeft), double(inTop), double(inRight), double(inBottom)});
}

void AVDrawString([[maybe_unused]] float* inColorRGB, [[maybe_unused]] int inXOffset,
                  [[maybe_unused]] int inYOffset, [[maybe_unused]] char* inChar,
                  [[maybe_unused]] int* inWordWrapWidth, [[maybe_unused]] int inFontID) {
  STANDIN_note("AVDrawString", {double(inXOffset), double(inYOffset), double(inFontID)});
}

void AVDrawNumber([[maybe_unused]] float* inColorRGB, [[maybe_unused]] int inXOffset,
                  [[maybe_unused]] int inYOffset, [[maybe_unused]] double inValue,
                  [[maybe_unused]] int inDigits, [[maybe_unused]] int inDecimals,
                  [[maybe_unused]] int inShowSign, [[maybe_unused]] int inFontID) {
  STANDIN_note("AVDrawNumber",
               {double(inXOffset), double(inYOffset), double(inValue), double(inDigits),
                double(inDecimals), double(inShowSign), double(inFontID)});
}

void AVGetFontDimensions([[maybe_unused]] int inFontID, [[maybe_unused]] int* outCharWidth,
                         [[maybe_unused]] int* outCharHeight, [[maybe_unused]] int* outDigitsOnly) {
  STANDIN_note("AVGetFontDimensions", {double(inFontID)});
}

void AVReadCameraPosition([[maybe_unused]] float* ioX, [[maybe_unused]] float* ioY,
                          [[maybe_unused]] float* ioZ, [[maybe_unused]] float* ioPitch,
                          [[maybe_unused]] float* ioHeading, [[maybe_unused]] float* ioRoll,
                          [[maybe_unused]] float* ioZoom) {
  STANDIN_note("AVReadCameraPosition", {});
}
