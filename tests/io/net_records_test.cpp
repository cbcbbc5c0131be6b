// Datagram payload records: bytes laid out as the wire format documents them land in the
// right fields, and records survive a copy through a byte buffer.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "core/data_struct.h"
#include "core/net_records.h"
#include "core/snap_struct.h"

namespace {

using byte_vec = std::vector<unsigned char>;

// The type of the value sets how many bytes are written, so callers cast to the wire type first.
// Copying bytes allows offsets that are not aligned, such as a double at byte 4.
template <class T>
void put(byte_vec& bytes, std::size_t offset, T value) {
  // Keeps the copy inside the payload. A failed ASSERT leaves only this helper; the calling test
  // goes on and then reads the zero that is still there.
  ASSERT_LE(offset + sizeof(T), bytes.size());
  std::memcpy(bytes.data() + offset, &value, sizeof(T));
}

// Copies a payload into a fresh record, as the receiver does after its length check.
template <class R>
R load(const byte_vec& bytes) {
  // The payload must hold at least sizeof(R) bytes, as the copy takes that many without looking at
  // the vector's length.
  R rec;
  std::memset(&rec, 0, sizeof(rec));
  std::memcpy(&rec, bytes.data(), sizeof(R));
  return rec;
}

// One row of the offset table. A double holds every float, int32 and uint32 exactly, so a single
// value type serves all kinds, and the reader function hides which record type the row is about.
struct field_case {
  const char* name;
  std::size_t record_size;
  std::size_t offset;
  double value;
  char kind;  // 'd' double, 'f' float, 'i' int32, 'u' uint32, 'b' byte
  std::function<double(const byte_vec&)> read;
};

// The VEHA offsets follow from its layout: a 4-byte count, then ten aircraft of three doubles end
// at 4 + 240 = 244, ten of three floats at 364 and ten more at 484, where the camera starts.
// Aircraft 9's elevation is double 29, at 4 + 29 x 8 = 236, the last one before the angles. Float
// values are fractions such as 0.25 or 271.5 that a float holds exactly, so the comparison can be
// exact.
TEST(net_records, documented_offsets_land_in_their_fields) {
  // Each row writes one value at the documented payload offset and reads it back through the
  // record's field; a transposed array, a lost pack or a missing filler moves it elsewhere.
  const std::vector<field_case> cases = {
      {"VEH1 latitude", 52, 4, 34.125, 'd',
       [](const byte_vec& b) { return load<veh1_struct>(b).lat_lon_ele[0]; }},
      {"VEH1 elevation", 52, 20, 1234.5, 'd',
       [](const byte_vec& b) { return load<veh1_struct>(b).lat_lon_ele[2]; }},
      {"VEH1 heading", 52, 28, 271.5, 'f',
       [](const byte_vec& b) { return double(load<veh1_struct>(b).psi_the_phi[0]); }},
      {"VEH1 thrust vector", 52, 48, 0.25, 'f',
       [](const byte_vec& b) { return double(load<veh1_struct>(b).gear_flap_vect[2]); }},
      {"VEHA aircraft 9 elevation", 520, 4 + (9 * 3 + 2) * 8, -12.75, 'd',
       [](const byte_vec& b) { return load<vehA_struct>(b).lat_lon_ele[9][2]; }},
      {"VEHA aircraft 1 pitch", 520, 244 + (1 * 3 + 1) * 4, 7.5, 'f',
       [](const byte_vec& b) { return double(load<vehA_struct>(b).psi_the_phi[1][1]); }},
      {"VEHA aircraft 9 flap", 520, 364 + (9 * 3 + 1) * 4, 0.5, 'f',
       [](const byte_vec& b) { return double(load<vehA_struct>(b).gear_flap_vect[9][1]); }},
      {"VEHA camera latitude", 520, 484, -33.875, 'd',
       [](const byte_vec& b) { return load<vehA_struct>(b).lat_view; }},
      {"VEHA camera elevation", 520, 500, 9876.5, 'd',
       [](const byte_vec& b) { return load<vehA_struct>(b).ele_view; }},
      {"VEHA camera roll", 520, 516, -45.0, 'f',
       [](const byte_vec& b) { return double(load<vehA_struct>(b).phi_view); }},
      {"OBJL longitude", 48, 12, -117.25, 'd',
       [](const byte_vec& b) { return load<objL_struct>(b).lat_lon_ele[1]; }},
      {"OBJL on ground", 48, 40, 1, 'i',
       [](const byte_vec& b) { return double(load<objL_struct>(b).on_ground); }},
      {"OBJL smoke size", 48, 44, 3.5, 'f',
       [](const byte_vec& b) { return double(load<objL_struct>(b).smoke_size); }},
      {"SNAP total time", 260, 4, 1800.25, 'f',
       [](const byte_vec& b) { return double(load<snap_struct>(b).lcl_tot_time[1]); }},
      {"SNAP longitude", 260, 16, 151.5, 'd',
       [](const byte_vec& b) { return load<snap_struct>(b).lat_lon_ele[1]; }},
      {"SNAP phi", 260, 64, 12.5, 'f',
       [](const byte_vec& b) { return double(load<snap_struct>(b).pln_vel_angs[8]); }},
      {"SNAP NAV 2 with ADF 2", 260, 112, 110500, 'i',
       [](const byte_vec& b) { return double(load<snap_struct>(b).radio_frqs[1]); }},
      {"SNAP flag word", 260, 116, 1u << 29, 'u',
       [](const byte_vec& b) { return double(load<snap_struct>(b).int_sit); }},
      {"SNAP ship 1 z", 260, 132, -250.0, 'f',
       [](const byte_vec& b) { return double(load<snap_struct>(b).boat_loc[3]); }},
      {"SNAP last byte", 260, 257, 200, 'b',
       [](const byte_vec& b) { return double(load<snap_struct>(b).byt_dat[121]); }},
      {"STAT last failure word", 164, 104, 0x000fffff, 'i',
       [](const byte_vec& b) { return double(load<stat_struct>(b).fail_int_dat[18]); }},
      {"STAT jettison mass", 164, 152, 450.0, 'f',
       [](const byte_vec& b) { return double(load<stat_struct>(b).m_payloads[4]); }},
      {"STAT cloud origin z", 164, 160, -4000.0, 'f',
       [](const byte_vec& b) { return double(load<stat_struct>(b).cld_buc00_origin_z); }},
      {"PAPT placement", 20, 8, 601, 'i',
       [](const byte_vec& b) { return double(load<papt_struct>(b).type_start); }},
      {"PAPT backwards", 20, 16, 1, 'i',
       [](const byte_vec& b) { return double(load<papt_struct>(b).backwards); }},
      {"ISET switch", 32, 28, 1, 'i',
       [](const byte_vec& b) { return double(load<iset_struct>(b).use_ip); }},
      {"GSET value", 8, 4, 0.75, 'f',
       [](const byte_vec& b) { return double(load<gset_struct>(b).change_it_to); }},
      {"DATA row value 8", 36, 32, -999.0, 'f',
       [](const byte_vec& b) { return double(load<data_struct>(b).data[7]); }},
  };
  for (const field_case& c : cases) {
    SCOPED_TRACE(c.name);
    // No row expects 0, so a field that reads from the wrong place finds zeros, or only part of
    // the value, and fails.
    byte_vec bytes(c.record_size, 0);
    // The cast decides the width on the wire: 8 bytes for 'd', 4 for 'f', 'i' and 'u', 1 for 'b'.
    switch (c.kind) {
      case 'd': put(bytes, c.offset, c.value); break;
      case 'f': put(bytes, c.offset, float(c.value)); break;
      case 'i': put(bytes, c.offset, std::int32_t(c.value)); break;
      case 'u': put(bytes, c.offset, std::uint32_t(c.value)); break;
      // The row uses 200, which a signed byte would give back as -56, so it also proves the field
      // is unsigned.
      case 'b': put(bytes, c.offset, std::uint8_t(c.value)); break;
    }
    EXPECT_EQ(c.read(bytes), c.value);
  }
}

TEST(net_records, text_fields_sit_at_their_offsets) {
  byte_vec iset_bytes(32, 0);
  std::memcpy(iset_bytes.data() + 4, "10.0.0.7", 9);
  std::memcpy(iset_bytes.data() + 20, "49001", 6);
  const iset_struct iset = load<iset_struct>(iset_bytes);
  EXPECT_EQ(std::string(iset.their_ip_str), "10.0.0.7");
  EXPECT_EQ(std::string(iset.their_port_str), "49001");

  byte_vec vehn_bytes(156, 0);
  put(vehn_bytes, 0, std::int32_t(3));
  std::memcpy(vehn_bytes.data() + 4, "Aircraft/Trainer.acf", 21);
  const vehN_struct vehn = load<vehN_struct>(vehn_bytes);
  EXPECT_EQ(vehn.p, 3);
  EXPECT_EQ(std::string(vehn.path), "Aircraft/Trainer.acf");

  byte_vec objn_bytes(504, 0);
  std::memcpy(objn_bytes.data() + 4, "Objects/tower.obj", 18);
  EXPECT_EQ(std::string(load<objN_struct>(objn_bytes).path), "Objects/tower.obj");
}

TEST(net_records, packed_records_round_trip_through_bytes) {
  // A sender fills a record, the datagram carries its bytes, the receiver copies them back:
  // every double, including the camera doubles past the aircraft table, must come back exact.
  vehA_struct sent;
  // Members not filled below must have known contents, because the whole record is compared byte
  // by byte.
  std::memset(&sent, 0, sizeof(sent));
  sent.num_p = 10;
  for (int p = 0; p < NET_ACF_MAX; p++) {
    // Sevenths and thirds have no exact binary form, so a double that passed through a float
    // anywhere on the way would come back different.
    sent.lat_lon_ele[p][0] = 30.0 + p / 7.0;
    sent.lat_lon_ele[p][1] = -120.0 - p / 3.0;
    sent.lat_lon_ele[p][2] = 1000.0 * p + 0.1;
    sent.psi_the_phi[p][0] = 10.0f * p;
    sent.gear_flap_vect[p][2] = 0.1f * p;
  }
  sent.lat_view = 1.0 / 3.0;
  sent.lon_view = -2.0 / 3.0;
  sent.ele_view = 12345.678;
  sent.phi_view = -5.0f;

  // Sized from the record itself, which is exactly what load() needs; this test is about the copy,
  // while the fixed wire sizes appear in the offset table.
  byte_vec wire(sizeof(vehA_struct));
  std::memcpy(wire.data(), &sent, sizeof(sent));
  const vehA_struct got = load<vehA_struct>(wire);

  // Covers every byte, including angles and gear values that are not compared one by one. The
  // checks after it repeat the doubles by name, so a failure tells which aircraft and which value.
  EXPECT_EQ(std::memcmp(&got, &sent, sizeof(sent)), 0);
  for (int p = 0; p < NET_ACF_MAX; p++) {
    SCOPED_TRACE(p);
    // The test macros take their arguments by reference, and a reference cannot be bound to a
    // misaligned member of a packed record; local copies avoid that.
    const double lat = got.lat_lon_ele[p][0], lon = got.lat_lon_ele[p][1],
                 ele = got.lat_lon_ele[p][2];
    EXPECT_EQ(lat, 30.0 + p / 7.0);
    EXPECT_EQ(lon, -120.0 - p / 3.0);
    EXPECT_EQ(ele, 1000.0 * p + 0.1);
  }
  // Copied to locals for the same reason as the aircraft positions.
  const double lat_view = got.lat_view, lon_view = got.lon_view, ele_view = got.ele_view;
  EXPECT_EQ(lat_view, 1.0 / 3.0);
  EXPECT_EQ(lon_view, -2.0 / 3.0);
  EXPECT_EQ(ele_view, 12345.678);
}

}  // namespace
