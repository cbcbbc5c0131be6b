// The wire unit without a socket: the byte-order table against the records it protects, the
// conversion on payloads of every length, the receive ring's rules and the refusal lines of the
// exact-length copy.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <algorithm>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "core/data_struct.h"
#include "core/net_records.h"
#include "core/snap_struct.h"
#include "io/udp_wire.h"
#include "io/udp_wire_internal.h"

namespace {

struct label_range_case {
  const char* label;
  udp_range_struct text;
  udp_range_struct dbl;
};

#define UDP_FIELD(rec, field) \
  { static_cast<int>(offsetof(rec, field)), static_cast<int>(sizeof(rec::field)) }

// What each label must protect, from the records' own layout.
const label_range_case kRecordRanges[] = {
    {"SNAP", UDP_FIELD(snap_struct, byt_dat), UDP_FIELD(snap_struct, lat_lon_ele)},
    {"VEH1", {0, 0}, UDP_FIELD(veh1_struct, lat_lon_ele)},
    {"VEHA", {0, 0}, UDP_FIELD(vehA_struct, lat_lon_ele)},
    {"OBJL", {0, 0}, UDP_FIELD(objL_struct, lat_lon_ele)},
    {"ISET",
     {static_cast<int>(offsetof(iset_struct, their_ip_str)),
      static_cast<int>(sizeof(iset_struct::their_ip_str) + sizeof(iset_struct::their_port_str))},
     {0, 0}},
    {"VEHN", UDP_FIELD(vehN_struct, path), {0, 0}},
    {"OBJN", UDP_FIELD(objN_struct, path), {0, 0}},
    {"SOUN", UDP_FIELD(soun_struct, path), {0, 0}},
    {"PAPT", UDP_FIELD(papt_struct, apt_ID), {0, 0}},
    {"STAT", UDP_FIELD(stat_struct, stat_byt_dat), {0, 0}},
};

const char* const kEveryTableLabel[] = {"PMAP", "MESS", "LSIT", "MENU", "ISET", "OBJN", "VEHN",
                                        "SOUN", "PAPT", "STAT", "SNAP", "OBJL", "VEH1", "VEHA",
                                        "DATA", "GSET", "PING", "XXXX"};

// Fixed pseudo-random bytes, independent of the project's generator.
std::vector<unsigned char> noise(size_t n, uint32_t seed) {
  std::vector<unsigned char> out(n);
  for (auto& b : out) {
    seed = seed * 1664525u + 1013904223u;
    b = static_cast<unsigned char>(seed >> 24);
  }
  return out;
}

}  // namespace

TEST(UdpWire, RangesAreTheFieldsOfTheRecords) {
  EXPECT_EQ(offsetof(snap_struct, byt_dat), 136u);
  EXPECT_EQ(sizeof(snap_struct::byt_dat), 122u);
  EXPECT_EQ(offsetof(snap_struct, lat_lon_ele), 8u);
  for (const label_range_case& c : kRecordRanges) {
    SCOPED_TRACE(c.label);
    const udp_label_ranges_struct r = UDP_label_ranges(c.label);
    EXPECT_FALSE(r.text_only);
    EXPECT_EQ(r.text.length, c.text.length);
    if (c.text.length) {
      EXPECT_EQ(r.text.offset, c.text.offset);
    }
    EXPECT_EQ(r.dbl.length, c.dbl.length);
    if (c.dbl.length) {
      EXPECT_EQ(r.dbl.offset, c.dbl.offset);
    }
  }
  for (const char* text_label : {"PMAP", "MESS", "LSIT", "MENU"}) {
    SCOPED_TRACE(text_label);
    EXPECT_TRUE(UDP_label_ranges(text_label).text_only);
  }
  const udp_label_ranges_struct data = UDP_label_ranges("DATA");
  EXPECT_FALSE(data.text_only);
  EXPECT_EQ(data.text.length + data.dbl.length, 0);
}

// Every label and every payload length a datagram can carry: the conversion undoes itself and
// never touches a byte outside the payload.
TEST(UdpWire, ConversionIsItsOwnInverseAndStaysInsideThePayload) {
  constexpr size_t kGuard = 16;
  const std::vector<unsigned char> source = noise(UDP_MAX_PAYLOAD + 2 * kGuard, 7);
  std::vector<unsigned char> work(source.size());
  for (const char* label : kEveryTableLabel) {
    SCOPED_TRACE(label);
    for (long len = 0; len <= UDP_MAX_PAYLOAD; ++len) {
      std::memcpy(work.data(), source.data(), source.size());
      rev_bytes(work.data() + kGuard, len, label);
      ASSERT_EQ(std::memcmp(work.data(), source.data(), kGuard), 0) << len;
      ASSERT_EQ(std::memcmp(work.data() + kGuard + len, source.data() + kGuard + len,
                            source.size() - kGuard - size_t(len)),
                0)
          << len;
      rev_bytes(work.data() + kGuard, len, label);
      ASSERT_EQ(work, source) << len;
    }
  }
}

// A 4-byte word is reversed whole; 1 to 3 trailing bytes of a payload stay as they are.
TEST(UdpWire, TrailingBytesOfAWordPayloadStay) {
  const unsigned char in[7] = {1, 2, 3, 4, 5, 6, 7};
  unsigned char out[7];
  std::memcpy(out, in, sizeof(in));
  rev_bytes(out, 7, "DATA");
  const unsigned char expected[7] = {4, 3, 2, 1, 5, 6, 7};
  EXPECT_EQ(std::memcmp(out, expected, 7), 0);
}

// Payloads cut short, from the heap at their exact size so the sanitizer sees any byte written
// past the end. What lies inside is converted by the whole-word and whole-unit rules.
TEST(UdpWire, ShortRecordPayloadsAreConvertedOnlyInside) {
  struct short_case {
    const char* label;
    size_t len;
    std::vector<std::pair<size_t, size_t>> reversed;  // (offset, width) reversed in place
  };
  auto units = [](size_t from, size_t to) {  // 8-byte units from..to
    std::vector<std::pair<size_t, size_t>> out;
    for (size_t at = from; at + 8 <= to; at += 8) out.push_back({at, 8});
    return out;
  };
  auto with = [](std::vector<std::pair<size_t, size_t>> a,
                 const std::vector<std::pair<size_t, size_t>>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
  };
  const short_case cases[] = {
      // words 0..7, unit 8..15; 16..19 belong to a unit that is cut.
      {"SNAP", 20, {{0, 4}, {4, 4}, {8, 8}}},
      // the 30 units at 4..244, then the words at 244, 248 and 252; byte 256 alone.
      {"VEHA", 257, with(units(4, 244), {{0, 4}, {244, 4}, {248, 4}, {252, 4}})},
      // cut inside the double range: units up to 100, byte 100 alone.
      {"VEHA", 101, with(units(4, 100), {{0, 4}})},
      {"VEH1", 10, {{0, 4}}},
      {"OBJL", 3, {}},
      // 4 bytes of a text that goes on past the end: not converted.
      {"PAPT", 4, {}},
  };
  for (const short_case& c : cases) {
    SCOPED_TRACE(std::string(c.label) + " " + std::to_string(c.len));
    const std::vector<unsigned char> source = noise(c.len, 11);
    std::unique_ptr<unsigned char[]> heap(new unsigned char[c.len]);
    std::memcpy(heap.get(), source.data(), c.len);
    rev_bytes(heap.get(), static_cast<long>(c.len), c.label);
    std::vector<unsigned char> expected = source;
    for (const auto& [at, width] : c.reversed)
      for (size_t i = 0; i < width; ++i) expected[at + i] = source[at + width - 1 - i];
    EXPECT_EQ(std::memcmp(heap.get(), expected.data(), c.len), 0);
  }
}

TEST(UdpWire, NothingHappensForNoPayload) {
  unsigned char b[4] = {1, 2, 3, 4};
  rev_bytes(b, -4, "DATA");
  rev_bytes(nullptr, 4, "DATA");
  rev_bytes(b, 0, "DATA");
  EXPECT_EQ(b[0], 1);
  EXPECT_EQ(b[3], 4);
}

// ---- receive ring --------------------------------------------------------------------------------

namespace {

class udp_ring_fixture : public ::testing::Test {
 protected:
  void SetUp() override {
    ring_ = std::make_unique<udp_ring_struct>();
    std::memset(ring_.get(), 0, sizeof(udp_ring_struct));
  }
  udp_ring_struct& ring() { return *ring_; }

  static std::vector<char> datagram(const char* label, size_t size, char fill = 'x') {
    std::vector<char> out(size, fill);
    std::memcpy(out.data(), label, std::min<size_t>(size, 4));
    return out;
  }

 private:
  std::unique_ptr<udp_ring_struct> ring_;
};

constexpr uint32_t kUdpSender = 0x0200007Fu;  // 127.0.0.2 as stored in network order

}  // namespace

TEST_F(udp_ring_fixture, ArrivalsFillSlotsFromOneInOrder) {
  const auto a = datagram("AAAA", 9), b = datagram("BBBB", 5);
  ASSERT_TRUE(UDP_ring_store(ring(), a.data(), long(a.size()), kUdpSender));
  ASSERT_TRUE(UDP_ring_store(ring(), b.data(), long(b.size()), kUdpSender));
  EXPECT_EQ(std::string(ring().data_read[1], 4), "AAAA");
  EXPECT_EQ(ring().data_size[1], 9);
  EXPECT_EQ(std::string(ring().data_read[2], 4), "BBBB");
  EXPECT_EQ(ring().data_size[2], 5);
  const unsigned char* ip = reinterpret_cast<const unsigned char*>(&ring().data_ip[1]);
  EXPECT_EQ(ip[0], 127);
  EXPECT_EQ(ip[3], 2);
  EXPECT_EQ(ring().buffer_filled, 2);
  EXPECT_EQ(UDP_ring_full_slots(ring()), 2);
}

TEST_F(udp_ring_fixture, SizesAtTheLimitAndFailedReads) {
  struct size_case {
    long count;
    bool full;
    int size;
  };
  const size_case cases[] = {
      {2799, true, 2799}, {2800, false, 2800}, {70000, false, 2800},
      {-1, false, -1},    {0, false, 0},       {1, true, 1},
  };
  const auto big = datagram("SNAP", 70000);
  for (const size_case& c : cases) {
    SCOPED_TRACE(c.count);
    ASSERT_TRUE(UDP_ring_store(ring(), big.data(), c.count, kUdpSender));
    const int slot = ring().buffer_filled;
    EXPECT_EQ(ring().data_read[slot][0] != 0, c.full);
    EXPECT_EQ(ring().data_size[slot], c.size);
    ring().data_read[slot][0] = 0;
  }
}

// The ring never overwrites: the 101st arrival is refused until the dispatcher frees its slot.
TEST_F(udp_ring_fixture, AFullRingRefusesUntilEmptied) {
  for (int i = 0; i < UDP_RING_SLOTS; ++i) {
    const auto d = datagram("DATA", 5 + size_t(i));
    ASSERT_TRUE(UDP_ring_store(ring(), d.data(), long(d.size()), kUdpSender)) << i;
  }
  EXPECT_EQ(UDP_ring_full_slots(ring()), UDP_RING_SLOTS);
  EXPECT_FALSE(UDP_ring_has_room(ring()));
  const auto late = datagram("LATE", 8);
  EXPECT_FALSE(UDP_ring_store(ring(), late.data(), long(late.size()), kUdpSender));
  EXPECT_EQ(ring().data_size[1], 5);  // the first arrival is still there
  ring().data_read[1][0] = 0;
  ASSERT_TRUE(UDP_ring_store(ring(), late.data(), long(late.size()), kUdpSender));
  EXPECT_EQ(std::string(ring().data_read[1], 4), "LATE");
}

// ---- exact-length copy ---------------------------------------------------------------------------

TEST(UdpLoadStruct, CopiesOnlyExactLengths) {
  UDP_load_struct_reset();
  std::ostringstream log;
  gset_struct rec{7, 1.5f};
  const unsigned char twelve[12] = {0, 0, 0, 9, 0, 0, 0, 0, 0, 0, 0, 0};
  EXPECT_EQ(UDP_load_struct("GSET", 12, int(sizeof(rec)), &rec, twelve, log, 0.0, kUdpSender), 0);
  EXPECT_EQ(log.str(),
            "Refused GSET from 127.0.0.2: I could not apply the GSET message! I recieved 12 bytes "
            "is the length I received after the packaging. bytes but needed 8 bytes is the size of "
            "the structure that I have to fill. bytes!\n");
  EXPECT_EQ(rec.index, 7);
  EXPECT_EQ(rec.change_it_to, 1.5f);

  const gset_struct sent{42, -2.0f};
  EXPECT_EQ(UDP_load_struct("GSET", 8, int(sizeof(rec)), &rec, &sent, log, 0.0, kUdpSender), 1);
  EXPECT_EQ(rec.index, 42);
  EXPECT_EQ(rec.change_it_to, -2.0f);
}

// A flood of refusals writes one line per label and sender and second, whichever path refuses,
// and the next line for that pair says on itself how many were held back.
TEST(UdpRefusalLines, OneLinePerLabelAndSenderAndSecondWithTheCountHeldBack) {
  UDP_refusal_reset();
  std::ostringstream log;
  gset_struct rec{};
  const unsigned char bytes[12] = {};
  const uint32_t other = kUdpSender + (1u << 24);  // 127.0.0.3
  for (int i = 0; i < 200; ++i) {
    const double t = 10.0 + i * 0.004;
    UDP_load_struct("GSET", 12, 8, &rec, bytes, log, t, kUdpSender);
    UDP_refusal_line(log, "GSET", kUdpSender, t, UDP_refusal_text("GSET", kUdpSender, "range"));
  }
  UDP_load_struct("GSET", 12, 8, &rec, bytes, log, 10.5, other);  // another sender
  UDP_load_struct("ISET", 12, 32, &rec, bytes, log, 10.5, kUdpSender);  // another label
  std::string text = log.str();
  EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 3) << text;
  EXPECT_NE(text.find("Refused GSET from 127.0.0.3: I could not apply"), std::string::npos);
  EXPECT_NE(text.find("Refused ISET from 127.0.0.2: I could not apply the ISET message"),
            std::string::npos);
  log.str("");
  UDP_refusal_line(log, "GSET", kUdpSender, 11.0, UDP_refusal_text("GSET", kUdpSender, "range"));
  EXPECT_EQ(log.str(), "Refused GSET from 127.0.0.2: range (399 more refused)\n");
  log.str("");
  UDP_load_struct("GSET", 4, 8, &rec, bytes, log, 12.5, kUdpSender);
  EXPECT_EQ(log.str().rfind("Refused GSET from 127.0.0.2: I could not apply the GSET message! "
                            "I recieved 4 bytes", 0), 0u);
  EXPECT_EQ(log.str().find("more refused"), std::string::npos);
}

// Forged senders by the thousand within one second still write a bounded number of lines.
TEST(UdpRefusalLines, ManySendersWithinASecondStayBounded) {
  UDP_refusal_reset();
  std::ostringstream log;
  for (uint32_t i = 0; i < 5000; ++i)
    UDP_refusal_line(log, "DATA", kUdpSender + (i << 8), 20.0 + i * 1e-5, "x");
  const std::string text = log.str();
  const long lines = std::count(text.begin(), text.end(), '\n');
  EXPECT_GT(lines, 200);
  EXPECT_LE(lines, 300);
}
