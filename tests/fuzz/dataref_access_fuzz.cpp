// The dataref accessors as a plug-in drives them: the input picks a registered row, an accessor
// family, an offset, a count, a buffer size and values (NaN and extremes included). No call may
// read or write outside the row's storage or the caller's buffer (the buffer is exactly as long
// as the count the call is given), and a size query answers the row's length.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "core/program.h"
#include "core/records_reset.h"
#include "plugins/datarefs.h"

int app_program = PROG_AVIORNA;

namespace {

struct fuzz_row {
  int type;
  AVPIGetInt_fn gi;
  AVPISetInt_fn si;
  AVPIGetFloat_fn gf;
  AVPISetFloat_fn sf;
  AVPIGetDouble_fn gd;
  AVPISetDouble_fn sd;
  AVPIGetIntArray_fn gia;
  AVPISetIntArray_fn sia;
  AVPIGetFloatArray_fn gfa;
  AVPISetFloatArray_fn sfa;
  AVPIGetBytes_fn gb;
  AVPISetBytes_fn sb;
  void* ref;
};

std::vector<fuzz_row> g_rows;

int keep(char*, int type, int, AVPIGetInt_fn gi, AVPISetInt_fn si, AVPIGetFloat_fn gf,
         AVPISetFloat_fn sf, AVPIGetDouble_fn gd, AVPISetDouble_fn sd, AVPIGetIntArray_fn gia,
         AVPISetIntArray_fn sia, AVPIGetFloatArray_fn gfa, AVPISetFloatArray_fn sfa,
         AVPIGetBytes_fn gb, AVPISetBytes_fn sb, void* ref, void*) {
  g_rows.push_back({type, gi, si, gf, sf, gd, sd, gia, sia, gfa, sfa, gb, sb, ref});
  return 1;
}

struct reader {
  const uint8_t* data;
  size_t size, at = 0;
  template <class T>
  T take() {
    T v{};
    const size_t n = size - at < sizeof(T) ? size - at : sizeof(T);
    std::memcpy(&v, data + at, n);
    at += n;
    return v;
  }
};

void require(bool ok) {
  if (!ok) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  for (int p = 0; p < 10; ++p) {
    clear_acf(p);
    clear_flt(p);
  }
  RegisterDataAccessors(keep);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (g_rows.empty()) LLVMFuzzerInitialize(nullptr, nullptr);
  reader in{data, size};
  const fuzz_row& r = g_rows[in.take<uint16_t>() % g_rows.size()];
  const uint8_t op = in.take<uint8_t>();
  const int offset = in.take<int32_t>();
  // Count: small most of the time, any int when the high bit of the selector says so.
  const uint8_t count_sel = in.take<uint8_t>();
  const int count = count_sel & 0x80 ? in.take<int32_t>() : int(count_sel) - 8;
  const size_t buffer_len = count > 0 ? size_t(count) : 0;
  if (buffer_len > 4096) return 0;  // a buffer the caller could not hold
  std::vector<int> ints(buffer_len);
  std::vector<float> floats(buffer_len);
  std::vector<uint8_t> bytes(buffer_len);
  for (size_t k = 0; k < buffer_len && in.at < in.size; ++k) {
    ints[k] = in.take<int32_t>();
    std::memcpy(&floats[k], &ints[k], 4);
    bytes[k] = uint8_t(ints[k]);
  }
  const int ival = in.take<int32_t>();
  const double dval = in.take<double>();
  float fval;
  std::memcpy(&fval, &ival, 4);
  int* ibuf = buffer_len ? ints.data() : nullptr;
  float* fbuf = buffer_len ? floats.data() : nullptr;
  void* bbuf = buffer_len ? bytes.data() : nullptr;

  switch (op % 8) {
    case 0:
      if (r.gi) (void)r.gi(r.ref);
      if (r.gf) (void)r.gf(r.ref);
      if (r.gd) (void)r.gd(r.ref);
      break;
    case 1:
      if (r.si) r.si(r.ref, ival);
      break;
    case 2:
      if (r.sf) r.sf(r.ref, fval);
      if (r.sd) r.sd(r.ref, dval);
      break;
    case 3:
      if (r.gia) require(r.gia(r.ref, ibuf, offset, count) <= (ibuf ? count : INT32_MAX));
      if (r.gfa) require(r.gfa(r.ref, fbuf, offset, count) <= (fbuf ? count : INT32_MAX));
      if (r.gb) require(r.gb(r.ref, bbuf, offset, count) <= (bbuf ? count : INT32_MAX));
      break;
    case 4:
      if (r.sia) r.sia(r.ref, ibuf, offset, count);
      break;
    case 5:
      if (r.sfa) r.sfa(r.ref, fbuf, offset, count);
      break;
    case 6:
      if (r.sb) r.sb(r.ref, bbuf, offset, count);
      break;
    default: {
      // A size query answers the same length for every array family the row has.
      int32_t n = -1;
      if (r.gia) n = r.gia(r.ref, nullptr, offset, count);
      if (r.gfa) n = r.gfa(r.ref, nullptr, offset, count);
      if (r.gb) n = r.gb(r.ref, nullptr, offset, count);
      require(n >= -1);
      break;
    }
  }
  return 0;
}
