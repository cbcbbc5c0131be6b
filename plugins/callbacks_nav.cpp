// Plug-in callbacks: the navaid database and the flight plan. Until they are built, each notes its
// call, writes nothing and answers 0.
#include "plugins/callbacks.h"

#include "shell/standins.h"

int AVGetFirstNavAid() {
  STANDIN_note("AVGetFirstNavAid", {});
  return 0;
}

int AVGetNextNavAid([[maybe_unused]] int inNavAidRef) {
  STANDIN_note("AVGetNextNavAid", {double(inNavAidRef)});
  return 0;
}

int AVFindFirstNavAidOfType([[maybe_unused]] int inType) {
  STANDIN_note("AVFindFirstNavAidOfType", {double(inType)});
  return 0;
}

int AVFindLastNavAidOfType([[maybe_unused]] int inType) {
  STANDIN_note("AVFindLastNavAidOfType", {double(inType)});
  return 0;
}

int AVFindNavAid([[maybe_unused]] char* inNameFragment, [[maybe_unused]] char* inIDFragment,
                 [[maybe_unused]] float* inLat, [[maybe_unused]] float* inLon,
                 [[maybe_unused]] int* inFrequency, [[maybe_unused]] int inType) {
  STANDIN_note("AVFindNavAid", {double(inType)});
  return 0;
}

void AVGetNavAidInfo([[maybe_unused]] int inRef, [[maybe_unused]] int* outType,
                     [[maybe_unused]] float* outLatitude, [[maybe_unused]] float* outLongitude,
                     [[maybe_unused]] float* outHeight, [[maybe_unused]] int* outFrequency,
                     [[maybe_unused]] float* outHeading, [[maybe_unused]] char* outID,
                     [[maybe_unused]] char* outName, [[maybe_unused]] char* outReg) {
  STANDIN_note("AVGetNavAidInfo", {double(inRef)});
}

int32_t AVCountFMSEntries() {
  STANDIN_note("AVCountFMSEntries", {});
  return 0;
}

int32_t AVGetDisplayedFMSEntry() {
  STANDIN_note("AVGetDisplayedFMSEntry", {});
  return 0;
}

int32_t AVGetDestinationFMSEntry() {
  STANDIN_note("AVGetDestinationFMSEntry", {});
  return 0;
}

void AVSetDisplayedFMSEntry([[maybe_unused]] int32_t inIndex) {
  STANDIN_note("AVSetDisplayedFMSEntry", {double(inIndex)});
}

void AVSetDestinationFMSEntry([[maybe_unused]] int32_t inIndex) {
  STANDIN_note("AVSetDestinationFMSEntry", {double(inIndex)});
}

void AVGetFMSEntryInfo([[maybe_unused]] int32_t inIndex, [[maybe_unused]] int* outType,
                       [[maybe_unused]] char* outID, [[maybe_unused]] int* outRef,
                       [[maybe_unused]] int32_t* outAltitude, [[maybe_unused]] float* outLat,
                       [[maybe_unused]] float* outLon) {
  STANDIN_note("AVGetFMSEntryInfo", {double(inIndex)});
}

void AVSetFMSEntryInfo([[maybe_unused]] int32_t inIndex, [[maybe_unused]] int inRef,
                       [[maybe_unused]] int32_t inAltitude) {
  STANDIN_note("AVSetFMSEntryInfo", {double(inIndex), double(inRef), double(inAltitude)});
}

void AVSetFMSEntryLatLon([[maybe_unused]] int32_t inIndex, [[maybe_unused]] float inLat,
                         [[maybe_unused]] float inLon, [[maybe_unused]] int32_t inAltitude) {
  STANDIN_note("AVSetFMSEntryLatLon",
               {double(inIndex), double(inLat), double(inLon), double(inAltitude)});
}

void AVClearFMSEntry([[maybe_unused]] int32_t inIndex) {
  STANDIN_note("AVClearFMSEntry", {double(inIndex)});
}

int AVGetGPSDestinationType() {
  STANDIN_note("AVGetGPSDestinationType", {});
  return 0;
}

int AVGetGPSDestination() {
  STANDIN_note("AVGetGPSDestination", {});
  return 0;
}
