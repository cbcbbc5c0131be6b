// The UDP link over loopback: the bytes a peer receives for every kind of payload, the sending
// rules and their fatal errors, the destination refresh, the receive ring filled by the poll,
// opening and closing, and the dispatcher emptying the ring.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "core/alert.h"
#include "core/data_struct.h"
#include "core/hl_types.h"
#include "core/inet_struct.h"
#include "core/mnw_struct.h"
#include "core/net_records.h"
#include "core/snap_struct.h"
#include "io/net_listen.h"
#include "io/network.h"
#include "io/network_internal.h"
#include "io/udp_link.h"
#include "io/udp_wire.h"
#include "platform/udp_socket.h"
#include "tests/support/call_record.h"
#include "tests/support/global_guard.h"
#include "tests/support/global_guard_udp.h"
#include "tests/support/test_support.h"
#include "tests/support/udp_peer.h"

namespace {

template <class R>
udp_bytes record_bytes(const R& rec) {
  udp_bytes out(sizeof(R));
  std::memcpy(out.data(), &rec, sizeof(R));
  return out;
}

// Bytes of a record's filler, written through the record's bytes (packed records have no field
// there to write).
template <class R>
void set_filler(R& rec, size_t offset, std::initializer_list<uint8_t> bytes) {
  unsigned char* raw = reinterpret_cast<unsigned char*>(&rec);
  for (uint8_t b : bytes) raw[offset++] = b;
}

udp_bytes header(const char* label, int slot) {
  udp_bytes out;
  put_text(out, std::string(label, 4));
  out.push_back(static_cast<uint8_t>(slot));
  return out;
}

// The system's ceiling on a socket buffer request (net.core.rmem_max or wmem_max); no ceiling
// when the system does not say.
int udp_kernel_buffer_ceiling(const std::string& name) {
  std::ifstream in("/proc/sys/net/core/" + name);
  long long ceiling = 0;
  if (!(in >> ceiling) || ceiling <= 0 || ceiling > INT_MAX) return INT_MAX;
  return static_cast<int>(ceiling);
}

std::string count_of(const std::string& text, const std::string& what) {
  size_t n = 0;
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return std::to_string(n);
}

// A link bound to 127.0.0.1 at a port the system picks, the error log in a folder of the test's
// own, and one loopback peer that destination slots point at.
class udp_link_fixture : public ::testing::Test {
 protected:
  void SetUp() override {
    STANDIN_reset();
    std::memset(&net, 0, sizeof(net));
    mnw.top_win = 0;
    mnw.track_net = 0;
    mnw.bps_snd = 0;
    mnw.real_time = 0.0f;
    NET_reset_link();
    NET_set_bind_address(PLAT_udp_inet_addr("127.0.0.1"), 0);
    xer.open(tmp_ / "Error.out");
    ASSERT_TRUE(peer_.ok());
  }
  void TearDown() override {
    STANDIN_reset();
    if (xer.is_open()) xer.close();
  }

  // Points a slot at the peer (or the given port text) and switches it on.
  void aim_slot(int slot, const char* ip = "127.0.0.1", const char* port = nullptr) {
    net.use_ip[slot] = 1;
    std::snprintf(net.their_ip_str[slot], NET_IP_CHARS, "%s", ip);
    const std::string port_text = port ? port : peer_.port_text();
    std::snprintf(net.their_port_str[slot], NET_PORT_CHARS, "%s", port_text.c_str());
  }
  void open_with_slot(int slot) {
    aim_slot(slot);
    NET_re_init();
    ASSERT_NE(my_socket, -1);
    ASSERT_EQ(net.got_ip[slot], 1);
  }
  std::string log_text() {
    xer.flush();
    return TEST_read_file(tmp_ / "Error.out");
  }
  uint32_t link_ip() const { return PLAT_udp_inet_addr("127.0.0.1"); }

  // Loopback delivery is normally done when the sender's call returns, but nothing promises it,
  // and the link's reads never wait: before one, wait (at most 5 s) until the socket is readable.
  bool link_readable() const { return PLAT_udp_wait(my_socket, 5000) == 1; }
  // Reads until the ring holds `count` datagrams, each poll after such a wait; readability says
  // only that one datagram is there, not that every one sent is.
  void poll_until_ring_holds(int count) {
    while (UDP_ring_full_slots(udp_ring) < count && link_readable()) NET_poll();
  }

  global_guard_class guard_;
  temp_folder_class tmp_;
  udp_peer_class peer_{"127.0.0.1"};
};

class udp_link_death_fixture : public udp_link_fixture {
 protected:
  void SetUp() override {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    udp_link_fixture::SetUp();
  }
};

}  // namespace

// ---- wire bytes ----------------------------------------------------------------------------------

TEST_F(udp_link_fixture, StatReachesThePeerInWireOrderAndTheCallersRecordStays) {
  open_with_slot(3);
  stat_struct& s = net_stat;
  std::memset(&s, 0, sizeof(s));
  for (int i = 0; i < NET_STAT_BYTES; ++i) s.stat_byt_dat[i] = static_cast<unsigned char>(i + 1);
  set_filler(s, 30, {0xAA, 0xBB});
  s.fail_int_dat[0] = 5;
  for (int i = 1; i < NET_FAIL_WORDS; ++i) s.fail_int_dat[i] = 0x01020304 * i;
  s.tops_h_MSL[0] = 1.0f;
  s.tops_h_MSL[1] = 2000.0f;
  s.base_h_MSL[0] = 300.5f;
  s.wind_h_MSL[2] = -7.25f;
  s.m_payloads[0] = -999.9f;
  s.cld_buc00_origin_z = 12345.0f;
  const stat_struct before = s;

  NET_send("STAT", &net_stat, sizeof(stat_struct), 3);

  udp_bytes expected = header("STAT", 3);
  put_bytes(expected, s.stat_byt_dat, NET_STAT_BYTES);
  expected.push_back(0xAA);
  expected.push_back(0xBB);
  for (int32_t w : before.fail_int_dat) be32(expected, static_cast<uint32_t>(w));
  for (float f : before.tops_h_MSL) be_float(expected, f);
  for (float f : before.base_h_MSL) be_float(expected, f);
  for (float f : before.wind_h_MSL) be_float(expected, f);
  for (float f : before.m_payloads) be_float(expected, f);
  be_float(expected, before.cld_buc00_origin_x);
  be_float(expected, before.cld_buc00_origin_z);

  udp_bytes got;
  ASSERT_TRUE(peer_.receive_one(&got));
  ASSERT_EQ(got.size(), 169u);
  EXPECT_EQ(got, expected);
  const udp_bytes word5 = {0, 0, 0, 5}, one = {0x3F, 0x80, 0, 0};
  EXPECT_TRUE(std::equal(word5.begin(), word5.end(), got.begin() + 37));
  EXPECT_TRUE(std::equal(one.begin(), one.end(), got.begin() + 5 + 108));
  EXPECT_EQ(std::memcmp(&net_stat, &before, sizeof(before)), 0);
}

TEST_F(udp_link_fixture, EveryPayloadKindArrivesAsTheWireFormatSays) {
  struct wire_case {
    std::string name;
    std::string label;
    int slot;
    udp_bytes host;      // the caller's payload, host order
    udp_bytes expected;  // the whole datagram, built with the peer's own writer
  };
  std::vector<wire_case> cases;

  {  // SNAP: doubles as 8-byte units, the byte area and its padding as they are
    snap_struct s;
    std::memset(&s, 0, sizeof(s));
    const float lcl[2] = {43200.5f, 17.25f};
    const double lle[3] = {12.5, -117.25, 350.0};
    std::memcpy(s.lcl_tot_time, lcl, sizeof(lcl));
    std::memcpy(s.lat_lon_ele, lle, sizeof(lle));
    float vel[9], defs[10], boat[4];
    for (int i = 0; i < 9; ++i) vel[i] = 1.25f * float(i + 1);
    for (int i = 0; i < 10; ++i) defs[i] = -0.5f * float(i);
    for (int i = 0; i < 4; ++i) boat[i] = 1000.0f + float(i);
    std::memcpy(s.pln_vel_angs, vel, sizeof(vel));
    std::memcpy(s.hi_defs, defs, sizeof(defs));
    std::memcpy(s.boat_loc, boat, sizeof(boat));
    const int32_t frq[2] = {110300, 38000};
    std::memcpy(s.radio_frqs, frq, sizeof(frq));
    s.int_sit = 0x00010203u;
    for (int i = 0; i < SNAP_BYTES; ++i) s.byt_dat[i] = static_cast<uint8_t>(i + 7);
    set_filler(s, 258, {0xCD, 0xEF});
    udp_bytes e = header("SNAP", 11);
    for (float f : lcl) be_float(e, f);
    for (double d : lle) be_double(e, d);
    for (float f : vel) be_float(e, f);
    for (float f : defs) be_float(e, f);
    for (int32_t w : frq) be32(e, static_cast<uint32_t>(w));
    be32(e, 0x00010203u);
    for (float f : boat) be_float(e, f);
    for (int i = 0; i < SNAP_BYTES; ++i) e.push_back(static_cast<uint8_t>(i + 7));
    e.push_back(0xCD);
    e.push_back(0xEF);
    cases.push_back({"SNAP", "SNAP", 11, record_bytes(s), e});
  }
  {  // VEHA: the view doubles lie outside the double range: two words each, low half first
    vehA_struct v;
    std::memset(&v, 0, sizeof(v));
    v.num_p = 10;
    double lle[NET_ACF_MAX][3];
    float att[NET_ACF_MAX][3], gfv[NET_ACF_MAX][3];
    for (int p = 0; p < NET_ACF_MAX; ++p)
      for (int k = 0; k < 3; ++k) {
        lle[p][k] = 10.0 * p + k + 0.125;
        att[p][k] = float(p) - float(k) * 0.5f;
        gfv[p][k] = 0.25f * float(k);
      }
    std::memcpy(v.lat_lon_ele, lle, sizeof(lle));
    std::memcpy(v.psi_the_phi, att, sizeof(att));
    std::memcpy(v.gear_flap_vect, gfv, sizeof(gfv));
    v.lat_view = 12.5;
    v.lon_view = -33.0;
    v.ele_view = 1000.0;
    v.psi_view = 90.0f;
    v.the_view = -5.0f;
    v.phi_view = 1.0f;
    udp_bytes e = header("VEHA", 12);
    be32(e, 10);
    for (auto& row : lle)
      for (double d : row) be_double(e, d);
    for (auto& row : att)
      for (float f : row) be_float(e, f);
    for (auto& row : gfv)
      for (float f : row) be_float(e, f);
    for (double d : {12.5, -33.0, 1000.0}) {
      uint64_t bits;
      std::memcpy(&bits, &d, sizeof(bits));
      be32(e, static_cast<uint32_t>(bits));
      be32(e, static_cast<uint32_t>(bits >> 32));
    }
    for (float f : {90.0f, -5.0f, 1.0f}) be_float(e, f);
    const udp_bytes lat_view = {0, 0, 0, 0, 0x40, 0x29, 0, 0};
    EXPECT_TRUE(std::equal(lat_view.begin(), lat_view.end(), e.begin() + 5 + 484));
    cases.push_back({"VEHA", "VEHA", 12, record_bytes(v), e});
  }
  {  // VEH1 and OBJL: doubles at 4..27 as units, every other word reversed
    veh1_struct v;
    v.p = 2;
    const double lle[3] = {34.1, -117.2, 500.0};
    const float att[3] = {270.0f, 3.0f, -10.0f}, gfv[3] = {1.0f, 0.5f, 0.0f};
    std::memcpy(v.lat_lon_ele, lle, sizeof(lle));
    std::memcpy(v.psi_the_phi, att, sizeof(att));
    std::memcpy(v.gear_flap_vect, gfv, sizeof(gfv));
    udp_bytes e = header("VEH1", 0);
    be32(e, 2);
    for (double d : lle) be_double(e, d);
    for (float f : att) be_float(e, f);
    for (float f : gfv) be_float(e, f);
    cases.push_back({"VEH1", "VEH1", 0, record_bytes(v), e});

    objL_struct o;
    o.index = 199;
    std::memcpy(o.lat_lon_ele, lle, sizeof(lle));
    std::memcpy(o.psi_the_phi, att, sizeof(att));
    o.on_ground = 1;
    o.smoke_size = 2.5f;
    udp_bytes eo = header("OBJL", 0);
    be32(eo, 199);
    for (double d : lle) be_double(eo, d);
    for (float f : att) be_float(eo, f);
    be32(eo, 1);
    be_float(eo, 2.5f);
    cases.push_back({"OBJL", "OBJL", 0, record_bytes(o), eo});
  }
  {  // PAPT: identifier, terminator and spare bytes as they are
    papt_struct p;
    std::memset(&p, 0, sizeof(p));
    std::memcpy(p.apt_ID, "KSBD", 5);
    set_filler(p, 5, {0x11, 0x22, 0x33});
    p.type_start = 601;
    p.lcl_rwy_ram = 2;
    p.backwards = 1;
    udp_bytes e = header("PAPT", 17);
    put_bytes(e, "KSBD", 5);
    for (uint8_t b : {0x11, 0x22, 0x33}) e.push_back(b);
    be32(e, 601);
    be32(e, 2);
    be32(e, 1);
    cases.push_back({"PAPT", "PAPT", 17, record_bytes(p), e});
  }
  {  // ISET: both texts and the filler behind them as they are
    iset_struct s;
    std::memset(&s, 0, sizeof(s));
    s.index = 19;
    std::memcpy(s.their_ip_str, "127.0.0.5", 10);
    std::memcpy(s.their_port_str, "49001", 6);
    set_filler(s, 26, {0x44, 0x55});
    s.use_ip = 1;
    udp_bytes e = header("ISET", 5);
    be32(e, 19);
    const udp_bytes raw = record_bytes(s);
    e.insert(e.end(), raw.begin() + 4, raw.begin() + 28);
    be32(e, 1);
    cases.push_back({"ISET", "ISET", 5, raw, e});
  }
  {  // VEHN, OBJN, SOUN: number first (where there is one), then the path and spare bytes
    vehN_struct v;
    std::memset(&v, 'q', sizeof(v));
    v.p = 4;
    std::snprintf(v.path, sizeof(v.path), "%s", "Aircraft:General Aviation:Trainer:Trainer.acf");
    udp_bytes e = header("VEHN", 6);
    be32(e, 4);
    const udp_bytes raw = record_bytes(v);
    e.insert(e.end(), raw.begin() + 4, raw.end());
    cases.push_back({"VEHN", "VEHN", 6, raw, e});

    objN_struct o;
    std::memset(&o, 0, sizeof(o));
    o.index = 12;
    std::snprintf(o.path, sizeof(o.path), "%s", "Custom Scenery:tower.obj");
    udp_bytes eo = header("OBJN", 6);
    be32(eo, 12);
    const udp_bytes rawo = record_bytes(o);
    eo.insert(eo.end(), rawo.begin() + 4, rawo.end());
    cases.push_back({"OBJN", "OBJN", 6, rawo, eo});

    soun_struct so;
    std::memset(&so, 0, sizeof(so));
    std::snprintf(so.path, sizeof(so.path), "%s", "Resources:sounds:alert:stall.wav");
    udp_bytes es = header("SOUN", 6);
    const udp_bytes raws = record_bytes(so);
    es.insert(es.end(), raws.begin(), raws.end());
    cases.push_back({"SOUN", "SOUN", 6, raws, es});
  }
  {  // GSET and a two-row DATA: every word most significant byte first
    gset_struct g{5, 2.5f};
    udp_bytes e = header("GSET", 6);
    be32(e, 5);
    be_float(e, 2.5f);
    cases.push_back({"GSET", "GSET", 6, record_bytes(g), e});

    data_struct rows[2];
    rows[0].index = 3;
    rows[1].index = 17;
    for (int i = 0; i < DATA_ROW_VALUES; ++i) {
      rows[0].data[i] = i == 0 ? 1.0f : -999.0f;
      rows[1].data[i] = 0.5f * float(i);
    }
    udp_bytes ed = header("DATA", 19);
    for (const data_struct& r : rows) {
      be32(ed, static_cast<uint32_t>(r.index));
      for (float f : r.data) be_float(ed, f);
    }
    ASSERT_EQ(ed.size(), 77u);
    const udp_bytes idx3 = {0, 0, 0, 3}, one = {0x3F, 0x80, 0, 0};
    EXPECT_TRUE(std::equal(idx3.begin(), idx3.end(), ed.begin() + 5));
    EXPECT_TRUE(std::equal(one.begin(), one.end(), ed.begin() + 9));
    udp_bytes host(sizeof(rows));
    std::memcpy(host.data(), rows, sizeof(rows));
    cases.push_back({"DATA", "DATA", 19, host, ed});
  }
  {  // a word label with a payload that is no multiple of 4: the last bytes as they are
    const udp_bytes host = {1, 2, 3, 4, 5, 6};
    udp_bytes e = header("FAIL", 6);
    for (uint8_t b : {4, 3, 2, 1, 5, 6}) e.push_back(b);
    cases.push_back({"FAIL odd length", "FAIL", 6, host, e});
  }
  for (const char* text_label : {"MENU", "PMAP", "MESS", "LSIT"}) {  // texts as they are
    const std::string text = std::string(text_label) == "MENU" ? "308" : "Situations:abc.sit";
    udp_bytes host(text.begin(), text.end());
    if (std::string(text_label) == "MESS") host.push_back(0);
    udp_bytes e = header(text_label, 17);
    e.insert(e.end(), host.begin(), host.end());
    cases.push_back({text_label, text_label, 17, host, e});
  }

  for (int slot : {0, 5, 6, 11, 12, 17, 19}) aim_slot(slot);
  NET_re_init();
  for (const wire_case& c : cases) {
    SCOPED_TRACE(c.name);
    const udp_bytes host_before = c.host;
    udp_bytes host = c.host;
    NET_send(c.label.c_str(), host.data(), static_cast<int>(host.size()), c.slot);
    udp_bytes got;
    ASSERT_TRUE(peer_.receive_one(&got));
    EXPECT_EQ(got, c.expected);
    EXPECT_EQ(host, host_before);  // the caller's buffer stays in host order
  }
}

// ---- sending rules --------------------------------------------------------------------------------

TEST_F(udp_link_fixture, LargestPayloadGoesOutWhole) {
  open_with_slot(4);
  const std::vector<char> payload(UDP_MAX_PAYLOAD, 'm');
  NET_send("MESS", payload.data(), UDP_MAX_PAYLOAD, 4);
  udp_bytes got;
  ASSERT_TRUE(peer_.receive_one(&got));
  EXPECT_EQ(got.size(), 2799u);
  EXPECT_EQ(got[4], 4);
  // An empty payload is a datagram of its header only.
  NET_send("TEST", nullptr, 0, 4);
  ASSERT_TRUE(peer_.receive_one(&got));
  EXPECT_EQ(got, header("TEST", 4));
}

TEST_F(udp_link_death_fixture, CallersMistakesEndTheProgram) {
  // Recording rows: the shell's stand-in recording neither stands in for a send nor softens a
  // refusal.
  struct fatal_case {
    const char* name;
    int len;
    bool null_payload;
    int slot;
    bool open;
    bool recording;
    const char* message;
  };
  const char* const too_large = "Trying to send too LARGE a buffer!\n\nDATA";
  const char* const too_high = "Trying to send on too high an IP index!";
  const fatal_case cases[] = {
      {"too long", 2795, false, 4, true, false, too_large},
      {"negative", -1, false, 4, true, false, too_large},
      {"null payload", 8, true, 4, true, false, too_large},
      {"slot 40", 8, false, 40, true, false, too_high},
      {"slot -1", 8, false, -1, true, false, too_high},
      {"not open", 8, false, 4, false, false, "Trying to send when not yet initedd!\n\nDATA"},
      {"too long, recording", 2795, false, 4, false, true, too_large},
      {"negative, recording", -1, false, 4, false, true, too_large},
      {"null payload, recording", 8, true, 4, false, true, too_large},
      {"not open, recording", 8, false, 4, false, true,
       "Trying to send when not yet initedd!\n\nDATA"},
      {"slot 40, recording", 8, false, 40, false, true, too_high},
      {"slot -1, recording", 8, false, -1, false, true, too_high},
  };
  static const std::vector<char> payload(3000, 0);
  for (const fatal_case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_DEATH(
        {
          aim_slot(4);
          if (c.open) NET_re_init();
          net.got_ip[4] = 1;
          STANDIN_record(c.recording);
          NET_send("DATA", c.null_payload ? nullptr : payload.data(), c.len, c.slot);
        },
        c.message);
  }
}

TEST_F(udp_link_fixture, UnusableSlotsSendNothingAndBadPortsAreLoggedOnce) {
  struct slot_case {
    const char* ip;
    const char* port;  // null: the peer's port
    bool on;
    bool logs_port;
  };
  const slot_case cases[] = {
      {"127.0.0.1", nullptr, false, false}, {"", nullptr, true, false},
      {"255.255.255.255", nullptr, true, false}, {"not.an.address", nullptr, true, false},
      {"127.0.0.1", "abc", true, true},     {"127.0.0.1", "", true, true},
      {"127.0.0.1", "0", true, true},       {"127.0.0.1", "70000", true, true},
      {"127.0.0.1", "+4900", true, true},   {"127.0.0.1", "1-1", true, true},
  };
  NET_re_init();
  const int slot = 5;
  for (const slot_case& c : cases) {
    SCOPED_TRACE(std::string(c.ip) + " port " + (c.port ? c.port : "peer"));
    aim_slot(slot, c.ip, c.port);
    net.use_ip[slot] = c.on ? 1 : 0;
    for (int frame = 0; frame < 3; ++frame) {
      update_ip_with_str(slot);
      NET_send("DATA", "abcd", 4, slot);
    }
    EXPECT_FALSE(peer_.has_waiting());
    if (c.on) {
      EXPECT_EQ(net.got_ip[slot], 0);
    }
    const std::string line = std::string("slot 5: port text '") + (c.port ? c.port : "") +
                             "' is not a port\n";
    EXPECT_EQ(count_of(log_text(), line), c.logs_port ? "1" : "0");
  }
  // The same slot with its port mended sends again.
  aim_slot(slot);
  update_ip_with_str(slot);
  NET_send("DATA", "abcd", 4, slot);
  EXPECT_TRUE(peer_.has_waiting());
}

TEST_F(udp_link_fixture, SendsAreCountedAndTracedAlsoWhenTheyFail) {
  open_with_slot(19);
  mnw.track_net = 1;
  mnw.real_time = 12.5f;
  const std::vector<char> payload(72, 0);
  NET_send("DATA", payload.data(), 72, 19);
  EXPECT_EQ(mnw.bps_snd, 77);
  PLAT_udp_fail_next_sends(1);
  NET_send("DATA", payload.data(), 72, 19);
  EXPECT_EQ(mnw.bps_snd, 154);
  EXPECT_EQ(peer_.drain(), 1);
  EXPECT_EQ(log_text(),
            "SEND: time=12.5, label=DATA to IP 127.0.0.1. The length is 77 and net.use_ip=1, "
            "net.got_ip=1. send failed=0 (0=not failed, 1=failed).\n\n"
            "SEND: time=12.5, label=DATA to IP 127.0.0.1. The length is 77 and net.use_ip=1, "
            "net.got_ip=1. send failed=1 (0=not failed, 1=failed).\n\n");
  // A slot that sends nothing counts nothing.
  net.use_ip[19] = 0;
  NET_send("DATA", payload.data(), 72, 19);
  EXPECT_EQ(mnw.bps_snd, 154);
}

// Sends go out whatever the shell's stand-in recording says: the senders' tests read them from a
// loopback peer, by label, payload length and the slot in the index byte; the caller's record
// stays in host order.
TEST_F(udp_link_fixture, SendsReachThePeerAlsoWhileRecordingIsOn) {
  aim_slot(4);
  aim_slot(7);
  NET_re_init();
  STANDIN_record(true);
  float payload[2] = {1.0f, 2.0f};
  NET_send("SNAP", payload, 8, 4);
  NET_send("DATA", nullptr, 0, 7);
  EXPECT_EQ(payload[0], 1.0f);
  struct sent_case {
    const char* label;
    size_t len;
    int slot;
  };
  const sent_case expected[] = {{"SNAP", 8, 4}, {"DATA", 0, 7}};
  for (const sent_case& c : expected) {
    SCOPED_TRACE(c.label);
    udp_bytes got;
    ASSERT_TRUE(peer_.receive_one(&got));
    ASSERT_EQ(got.size(), c.len + UDP_HEADER_BYTES);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(got.data()), 4), c.label);
    EXPECT_EQ(got[UDP_LABEL_CHARS], c.slot);
  }
  EXPECT_FALSE(peer_.has_waiting());
}

// ---- destinations and addresses -------------------------------------------------------------------

TEST_F(udp_link_fixture, RefreshWritesTheCanonicalFormOnlyWithNoWindowOpen) {
  struct refresh_case {
    const char* typed;
    int top_win;
    const char* after;
    const char* address;
  };
  const refresh_case cases[] = {
      {"192.168.001.002", 0, "192.168.1.2", "192.168.1.2"},
      {"192.168.001.002", 5, "192.168.001.002", "192.168.1.2"},
      {"127.1", 0, "127.0.0.1", "127.0.0.1"},
      {"10.0.0.7", 0, "10.0.0.7", "10.0.0.7"},
  };
  for (const refresh_case& c : cases) {
    SCOPED_TRACE(std::string(c.typed) + " window " + std::to_string(c.top_win));
    mnw.top_win = c.top_win;
    std::snprintf(net.their_ip_str[21], NET_IP_CHARS, "%s", c.typed);
    std::snprintf(net.their_port_str[21], NET_PORT_CHARS, "%s", "49000");
    net.use_ip[21] = 0;  // the refresh of one slot does not look at the switch
    update_ip_with_str(21);
    EXPECT_STREQ(net.their_ip_str[21], c.after);
    EXPECT_EQ(net.got_ip[21], 1);
    EXPECT_EQ(PLAT_udp_ntoa(their_address[21]), c.address);
    EXPECT_EQ(their_port[21], 49000);
  }
  // Slots outside the table are ignored.
  update_ip_with_str(40);
  update_ip_with_str(-1);
}

TEST_F(udp_link_fixture, AddressTextsBothWays) {
  char text[16];
  int ip = 0;
  ip_str_to_int(&ip, "127.0.0.1");
  ip_int_to_str(ip, text);
  EXPECT_STREQ(text, "127.0.0.1");
  ip_str_to_int(&ip, "abc");
  EXPECT_EQ(static_cast<uint32_t>(ip), 0xFFFFFFFFu);
  ip_int_to_str(ip, text);
  EXPECT_STREQ(text, "255.255.255.255");
}

TEST_F(udp_link_fixture, OurAddressIsALocalInterface) {
  NET_re_init();
  const uint32_t ours = static_cast<uint32_t>(net.our_ip_int);
  const std::vector<uint32_t> local = PLAT_udp_local_addresses();
  EXPECT_NE(std::find(local.begin(), local.end(), ours), local.end());
  EXPECT_TRUE(NET_is_our_address(ours));
  EXPECT_TRUE(NET_is_our_address(PLAT_udp_inet_addr("127.0.0.1")));
  uint32_t stranger = 0;
  for (int last = 200; last < 255 && !stranger; ++last) {
    const uint32_t candidate =
        PLAT_udp_inet_addr(("127.0.77." + std::to_string(last)).c_str());
    if (std::find(local.begin(), local.end(), candidate) == local.end()) stranger = candidate;
  }
  ASSERT_NE(stranger, 0u);
  EXPECT_FALSE(NET_is_our_address(stranger));
}

// Under the loopback guard the simulator listens on loopback alone: 127.0.0.1 unless its test
// address names another loopback address. The address it is bound to is its own, and so is every
// address it listens on, so such a copy never takes itself for a peer.
TEST_F(udp_link_fixture, UnderTheLoopbackGuardTheSocketListensOnLoopbackOnly) {
  const char* guard = std::getenv("CORVESSA_LOOPBACK_ONLY");
  const std::string kept = guard ? guard : "";
  setenv("CORVESSA_LOOPBACK_ONLY", "1", 1);
  struct bind_case {
    const char* name;
    const char* asked;  // the test address, or every interface
    const char* bound;
  };
  const bind_case cases[] = {
      {"no test address", nullptr, "127.0.0.1"},
      {"a test address", "127.0.0.4", "127.0.0.4"},
  };
  for (const bind_case& c : cases) {
    SCOPED_TRACE(c.name);
    NET_reset_link();
    NET_set_bind_address(c.asked ? PLAT_udp_inet_addr(c.asked) : 0, 0);
    NET_re_init();
    EXPECT_EQ(NET_bound_address(), PLAT_udp_inet_addr(c.bound));
    EXPECT_NE(NET_bound_port(), 0);
    EXPECT_TRUE(NET_is_our_address(PLAT_udp_inet_addr(c.bound)));
    EXPECT_EQ(static_cast<uint32_t>(net.our_ip_int), PLAT_udp_inet_addr(c.bound));
    EXPECT_FALSE(NET_is_our_address(PLAT_udp_inet_addr("127.0.77.250")));
  }
  if (guard) setenv("CORVESSA_LOOPBACK_ONLY", kept.c_str(), 1);
  else unsetenv("CORVESSA_LOOPBACK_ONLY");
}

// ---- receiving -----------------------------------------------------------------------------------

TEST_F(udp_link_fixture, ArrivalsLandInOrderWithTheirSender) {
  NET_re_init();
  NET_poll();  // nothing waiting: returns at once
  EXPECT_EQ(UDP_ring_full_slots(udp_ring), 0);
  udp_peer_class sender("127.0.0.2");
  ASSERT_TRUE(sender.ok());
  for (int i = 0; i < 3; ++i) {
    udp_bytes d = header("DATA", 7);
    for (int k = 0; k <= i; ++k) be32(d, static_cast<uint32_t>(k));
    ASSERT_TRUE(sender.send(d, link_ip(), NET_bound_port()));
  }
  poll_until_ring_holds(3);
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    const int slot = 1 + i;
    EXPECT_EQ(std::string(udp_ring.data_read[slot], 4), "DATA");
    EXPECT_EQ(udp_ring.data_size[slot], 5 + 4 * (i + 1));
    const unsigned char* ip = reinterpret_cast<const unsigned char*>(&udp_ring.data_ip[slot]);
    EXPECT_EQ(ip[0], 127);
    EXPECT_EQ(ip[1], 0);
    EXPECT_EQ(ip[2], 0);
    EXPECT_EQ(ip[3], 2);
  }
}

TEST_F(udp_link_fixture, OnlyDatagramsBelowTheSlotSizeCount) {
  NET_re_init();
  struct size_case {
    size_t size;
    bool kept;
  };
  const size_case cases[] = {{2799, true}, {2800, false}, {4000, false}, {0, false}, {5, true}};
  for (const size_case& c : cases) {
    SCOPED_TRACE(c.size);
    udp_bytes d(c.size, 'z');
    if (c.size >= 4) std::memcpy(d.data(), "MESS", 4);
    ASSERT_TRUE(peer_.send(d, link_ip(), NET_bound_port()));
    ASSERT_TRUE(link_readable());  // also the empty datagram: the socket reports it readable
    NET_poll();
    const int slot = udp_ring.buffer_filled;
    EXPECT_EQ(udp_ring.data_read[slot][0] != 0, c.kept);
    EXPECT_EQ(UDP_ring_full_slots(udp_ring), c.kept ? 1 : 0);
    udp_ring.data_read[slot][0] = 0;
  }
}

// More arrivals than slots between two frames: the ring takes what fits, the socket keeps the
// rest, nothing is lost or overwritten.
TEST_F(udp_link_fixture, AFloodWaitsForFreeSlots) {
  NET_re_init();
  for (uint32_t i = 0; i < 101; ++i) {
    udp_bytes d = header("DATA", 0);
    be32(d, i);
    ASSERT_TRUE(peer_.send(d, link_ip(), NET_bound_port()));
  }
  poll_until_ring_holds(UDP_RING_SLOTS);
  EXPECT_EQ(UDP_ring_full_slots(udp_ring), UDP_RING_SLOTS);
  NET_poll();  // the ring is full: nothing is read, nothing overwritten
  net_interrupt(1);
  EXPECT_EQ(read_be32(reinterpret_cast<const uint8_t*>(udp_ring.data_read[1]) + 5), 0u);
  EXPECT_EQ(read_be32(reinterpret_cast<const uint8_t*>(udp_ring.data_read[0]) + 5), 99u);
  for (auto& slot : udp_ring.data_read) slot[0] = 0;
  ASSERT_TRUE(link_readable());
  NET_poll();
  EXPECT_EQ(UDP_ring_full_slots(udp_ring), 1);
  EXPECT_EQ(read_be32(reinterpret_cast<const uint8_t*>(udp_ring.data_read[1]) + 5), 100u);
}

TEST_F(udp_link_fixture, OnlyAReadEventReads) {
  NET_re_init();
  ASSERT_TRUE(peer_.send(header("TEST", 1), link_ip(), NET_bound_port()));
  ASSERT_TRUE(link_readable());
  for (long event : {0L, 2L, -1L, 1025L}) net_interrupt(event);
  EXPECT_EQ(UDP_ring_full_slots(udp_ring), 0);
  net_interrupt(1);
  EXPECT_EQ(UDP_ring_full_slots(udp_ring), 1);
  net_interrupt(1);  // nothing waiting: no slot is taken
  EXPECT_EQ(udp_ring.buffer_filled, 1);
}

TEST_F(udp_link_fixture, WrongLengthRecordsAreRefusedInTheErrorLog) {
  net_gset = gset_struct{3, 4.0f};
  const unsigned char twelve[12] = {9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9};
  NET_set_current_sender(PLAT_udp_inet_addr("127.0.0.9"));
  EXPECT_EQ(util_load_struct("GSET", 12, sizeof(gset_struct), &net_gset, twelve), 0);
  EXPECT_EQ(net_gset.index, 3);
  EXPECT_EQ(net_gset.change_it_to, 4.0f);
  EXPECT_EQ(log_text(),
            "Refused GSET from 127.0.0.9: I could not apply the GSET message! I recieved 12 bytes "
            "is the length I received after the packaging. bytes but needed 8 bytes is the size of "
            "the structure that I have to fill. bytes!\n");
  EXPECT_EQ(util_load_struct("GSET", 8, sizeof(gset_struct), &net_gset, twelve), 1);
  EXPECT_EQ(std::memcmp(&net_gset, twelve, 8), 0);
  // Two hundred more within the same second of the frame clock: no further line until the next.
  for (int i = 0; i < 200; ++i)
    util_load_struct("GSET", 12, sizeof(gset_struct), &net_gset, twelve);
  EXPECT_EQ(count_of(log_text(), "I could not apply"), "1");
  mnw.real_time = 1.0f;
  util_load_struct("GSET", 12, sizeof(gset_struct), &net_gset, twelve);
  EXPECT_NE(log_text().find("bytes! (200 more refused)\n"), std::string::npos);
  NET_set_current_sender(0);
}

// ---- opening and closing --------------------------------------------------------------------------

TEST_F(udp_link_fixture, FirstOpeningClearsRecordsAndSetsTheSocketUp) {
  net_gset = gset_struct{1, 1.0f};
  net_iset.index = 4;
  net_objN.index = 5;
  net_objL.index = 6;
  aim_slot(3);
  std::snprintf(net.their_ip_str[7], NET_IP_CHARS, "%s", "192.168.001.002");  // switched off
  net.got_ip[7] = 1;
  NET_re_init();
  EXPECT_EQ(g_NET_inited, 1);
  EXPECT_EQ(net_gset.index, 0);
  EXPECT_EQ(net_iset.index, 0);
  EXPECT_EQ(net_objN.index, 0);
  EXPECT_EQ(net_objL.index, 0);
  EXPECT_EQ(net.got_ip[3], 1);
  EXPECT_STREQ(net.their_ip_str[7], "192.168.001.002");
  EXPECT_EQ(net.got_ip[7], 1);
  // The request is a whole ring's bytes, 100 slots of 2800. Linux grants a request up to its
  // ceiling (net.core.rmem_max, wmem_max) and reports twice what it granted, so the halved report
  // is the grant: a smaller request, or none, shows here.
  const int ring_bytes = 100 * 2800;
  int rcv = 0, snd = 0;
  ASSERT_TRUE(PLAT_udp_get_buffers(my_socket, &rcv, &snd));
  EXPECT_EQ(rcv / 2, std::min(ring_bytes, udp_kernel_buffer_ceiling("rmem_max")));
  EXPECT_EQ(snd / 2, std::min(ring_bytes, udp_kernel_buffer_ceiling("wmem_max")));
  EXPECT_NE(NET_bound_port(), 0);

  // Later calls only refresh.
  const int sock = my_socket;
  net_gset = gset_struct{1, 1.0f};
  net.use_ip[7] = 1;
  std::snprintf(net.their_port_str[7], NET_PORT_CHARS, "%s", "49000");
  NET_re_init();
  EXPECT_EQ(my_socket, sock);
  EXPECT_EQ(net_gset.index, 1);
  EXPECT_STREQ(net.their_ip_str[7], "192.168.1.2");

  NET_close();
  EXPECT_EQ(my_socket, -1);
  EXPECT_EQ(g_NET_inited, 1);
  NET_close();  // twice is harmless
}

// The port is open while something needs it: switching the last destination off closes it (a
// client sending there then reaches nothing), automatic multiplayer alone keeps it, and switching
// a destination on again opens it anew.
TEST_F(udp_link_fixture, ThePortClosesWhenNothingNeedsItAndOpensAgain) {
  NET_follow_settings();
  EXPECT_FALSE(NET_is_open()) << "nothing switched on: nothing opens";
  open_with_slot(19);
  NET_follow_settings();
  EXPECT_TRUE(NET_is_open());

  net.use_ip[19] = 0;
  NET_follow_settings();
  EXPECT_FALSE(NET_is_open());
  EXPECT_EQ(NET_bound_port(), 0);

  net.auto_set_mp = 1;
  NET_follow_settings();
  EXPECT_TRUE(NET_is_open()) << "automatic multiplayer probes and listens";
  net.auto_set_mp = 0;
  NET_follow_settings();
  EXPECT_FALSE(NET_is_open());

  aim_slot(17);
  NET_follow_settings();
  ASSERT_TRUE(NET_is_open()) << "the instructor station's slot";
  // The reopened socket carries datagrams as the first did.
  const uint16_t port = NET_bound_port();
  ASSERT_NE(port, 0);
  ASSERT_TRUE(peer_.send(header("DSEL", 0), link_ip(), port));
  ASSERT_TRUE(link_readable());
  NET_poll();
  EXPECT_EQ(UDP_ring_full_slots(udp_ring), 1);
  net.use_ip[17] = 0;
  NET_follow_settings();
  EXPECT_FALSE(NET_is_open());
  EXPECT_EQ(UDP_ring_full_slots(udp_ring), 0) << "what waited for the closed port is dropped";
}

TEST_F(udp_link_fixture, ClosingARunThatNeverOpenedDoesNothing) {
  NET_close();
  EXPECT_EQ(my_socket, -1);
  EXPECT_EQ(g_NET_inited, 0);
}

TEST_F(udp_link_death_fixture, ABusyPortEndsTheProgram) {
  // The peer holds its port without address reuse, so nobody else can bind it.
  NET_set_bind_address(PLAT_udp_inet_addr("127.0.0.1"), peer_.port());
  EXPECT_DEATH(NET_re_init(), "Could not bind socket to port!");
}

// ---- the dispatcher over the socket --------------------------------------------------------------

TEST_F(udp_link_fixture, ListenerDispatchesArrivalsOnceTheAlertWindowCloses) {
  NET_re_init();
  udp_bytes dsel = header("DSEL", 9);
  be32(dsel, 3);
  // A VEH1 for aircraft 7: its record shows that it was dispatched (the handler refuses it, no
  // such aircraft is flown).
  udp_bytes veh1 = header("VEH1", 9);
  be32(veh1, 7);
  veh1.resize(header("VEH1", 9).size() + sizeof(veh1_struct), 0);
  net_veh1.p = 0;
  const udp_bytes echo = header("ECHO", 9);
  for (const udp_bytes* d : std::vector<const udp_bytes*>{&dsel, &veh1, &echo})
    ASSERT_TRUE(peer_.send(*d, link_ip(), NET_bound_port()));
  mnw.Binet[3] = 0;
  mnw.top_win = ALERT_WINDOW;  // the alert window holds everything back
  ASSERT_TRUE(link_readable());
  NET_listen();
  EXPECT_EQ(UDP_ring_full_slots(udp_ring), 0);
  EXPECT_TRUE(PLAT_udp_wait(my_socket, 0) == 1);
  EXPECT_EQ(mnw.Binet[3], 0);

  mnw.top_win = 0;
  while (net_veh1.p != 7 && link_readable()) NET_listen();
  EXPECT_EQ(UDP_ring_full_slots(udp_ring), 0);
  EXPECT_EQ(mnw.Binet[3], 1);
  EXPECT_EQ(net_veh1.p, 7);
  EXPECT_EQ(static_cast<uint32_t>(net.con_ip_int[9]), link_ip());
  mnw.Binet[3] = 0;
}
