// The datagram dispatcher: framing and the label table, data rows and selections, destination
// settings, remote commands, peer discovery, settings, airport starts, sounds and status, and
// the refusal of everything malformed. Datagrams are built with the test peer's own big-endian
// writer and put into the receive ring as the link's poll would; the tests that need a second
// machine use loopback peers.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "core/acf_struct.h"
#include "core/alert.h"
#include "core/atmosphere_struct.h"
#include "core/con_struct.h"
#include "core/data_struct.h"
#include "core/flt_struct.h"
#include "core/hl_types.h"
#include "core/inet_struct.h"
#include "core/mnw_struct.h"
#include "core/msc_struct.h"
#include "core/nav_data_struct.h"
#include "core/nav_struct.h"
#include "core/net_records.h"
#include "core/ren_struct.h"
#include "core/snap_struct.h"
#include "core/soun.h"
#include "io/io_hooks.h"
#include "io/io_settings.h"
#include "io/net_listen.h"
#include "io/net_objects.h"
#include "io/network.h"
#include "io/sound_paths.h"
#include "io/udp_link.h"
#include "io/udp_wire.h"
#include "platform/udp_socket.h"
#include "render/clou.h"
#include "tests/support/call_record.h"
#include "tests/support/global_guard.h"
#include "tests/support/global_guard_udp.h"
#include "tests/support/test_support.h"
#include "tests/support/udp_peer.h"
#include "tests/support/sound_recorder.h"

namespace {

constexpr float kNoValue = -999.0f;

struct hook_call_struct {
  std::string name;
  std::vector<double> args;
  std::string text;
};
std::vector<hook_call_struct> g_calls;
int g_situation_answer = 1;

io_hooks_struct recording_hooks() {
  io_hooks_struct h;
  h.key_command = [](int use, int key) { g_calls.push_back({"key", {double(use), double(key)}, ""}); };
  h.menu_command = [](int code) { g_calls.push_back({"menu", {double(code)}, ""}); };
  h.menu_command_net = [](int code) { g_calls.push_back({"menu_net", {double(code)}, ""}); };
  h.flight_start = [](int a, int b) { g_calls.push_back({"flight_start", {double(a), double(b)}, ""}); };
  h.place_aircraft = [](int p, float the, float psi, float phi, float x, float y, float z, float v,
                        int mode) {
    g_calls.push_back({"place", {double(p), the, psi, phi, x, y, z, v, double(mode)}, ""});
  };
  h.load_situation_net = [](const char* path) {
    g_calls.push_back({"situation", {}, path});
    return g_situation_answer;
  };
  return h;
}

std::vector<hook_call_struct> calls_named(const std::string& name) {
  std::vector<hook_call_struct> out;
  for (const hook_call_struct& c : g_calls)
    if (c.name == name) out.push_back(c);
  return out;
}

udp_bytes header(const char* label, int index_byte) {
  udp_bytes out;
  put_text(out, std::string(label, 4));
  out.push_back(static_cast<uint8_t>(index_byte));
  return out;
}

udp_bytes datagram(const char* label, int index_byte, const udp_bytes& payload) {
  udp_bytes out = header(label, index_byte);
  out.insert(out.end(), payload.begin(), payload.end());
  return out;
}

udp_bytes words(std::initializer_list<uint32_t> ws) {
  udp_bytes out;
  for (uint32_t w : ws) be32(out, w);
  return out;
}

udp_bytes text(const std::string& s) {
  udp_bytes out;
  put_text(out, s);
  return out;
}

// One DATA row: the set number, value 1 at position 1 and nothing elsewhere.
void data_row(udp_bytes& out, int set, float v1) {
  be32(out, static_cast<uint32_t>(set));
  be_float(out, v1);
  for (int k = 1; k < 8; ++k) be_float(out, kNoValue);
}

udp_bytes gset(int index, float value) {
  udp_bytes p;
  be32(p, static_cast<uint32_t>(index));
  be_float(p, value);
  return p;
}

udp_bytes papt(const char* id, int type_start, int rwy, int backwards) {
  udp_bytes p(8, 0);
  for (int i = 0; i < 4 && id[i]; ++i) p[size_t(i)] = static_cast<uint8_t>(id[i]);
  be32(p, static_cast<uint32_t>(type_start));
  be32(p, static_cast<uint32_t>(rwy));
  be32(p, static_cast<uint32_t>(backwards));
  return p;
}

udp_bytes soun_payload(const std::string& path) {
  udp_bytes p(500, 0);
  std::memcpy(p.data(), path.data(), path.size());
  return p;
}

// A STAT payload: the 30 bytes, the spare pair, the failure words, then the floats in order.
struct stat_fields {
  unsigned char b[30] = {};
  uint32_t fail[19] = {};
  float tops[2] = {3000.0f, 6000.0f};
  float base[2] = {1000.0f, 4000.0f};
  float wind[3] = {500.0f, 2000.0f, 8000.0f};
  float pay[5] = {-999.9f, -999.9f, -999.9f, 80.0f, 0.0f};
  float org[2] = {100.0f, -200.0f};
};
udp_bytes stat_payload(const stat_fields& s) {
  udp_bytes p;
  put_bytes(p, s.b, 30);
  p.push_back(0);
  p.push_back(0);
  for (uint32_t w : s.fail) be32(p, w);
  for (float f : s.tops) be_float(p, f);
  for (float f : s.base) be_float(p, f);
  for (float f : s.wind) be_float(p, f);
  for (float f : s.pay) be_float(p, f);
  for (float f : s.org) be_float(p, f);
  return p;
}

uint32_t ip_of(const char* dotted) { return PLAT_udp_inet_addr(dotted); }

// The destination table (texts, ports and switches); the last-heard entries left out.
bool same_destinations(const inet_struct& a, const inet_struct& b) {
  return std::memcmp(a.their_ip_str, b.their_ip_str, sizeof(a.their_ip_str)) == 0 &&
         std::memcmp(a.their_port_str, b.their_port_str, sizeof(a.their_port_str)) == 0 &&
         std::memcmp(a.use_ip, b.use_ip, sizeof(a.use_ip)) == 0 &&
         std::memcmp(a.got_ip, b.got_ip, sizeof(a.got_ip)) == 0;
}

class net_listen_fixture : public ::testing::Test {
 protected:
  void SetUp() override {
    STANDIN_reset();
    std::memset(&net, 0, sizeof(net));
    mnw.top_win = 0;
    mnw.track_net = 0;
    mnw.bps_snd = mnw.bps_rcv = 0;
    mnw.puff1 = 0;
    mnw.real_time = 100.0f;
    std::memset(mnw.Binet, 0, sizeof(mnw.Binet));
    std::memset(mnw.Breal, 0, sizeof(mnw.Breal));
    NET_reset_link();
    NET_listen_reset();
    SOUND_path_reset();
    NET_set_bind_address(ip_of("127.0.0.1"), 0);
    saved_flt_ = flt[0];
    saved_atm_ = atm;
    saved_con_ = con;
    saved_ren_ = ren;
    saved_msc_ = msc;
    saved_nav_ = nav;
    saved_apt_ = vec_apt;
    saved_org_[0] = clou.cld_buc00_origin_x;
    saved_org_[1] = clou.cld_buc00_origin_z;
    saved_m_empty_ = veh[0].m_empty;
    saved_mac_ = veh[0].average_MAC_acf;
    IO_reset_settings();
    g_calls.clear();
    g_situation_answer = 1;
    IO_set_hooks(recording_hooks());
    xer.open(tmp_ / "Error.out");
  }
  void TearDown() override {
    IO_set_hooks(io_hooks_struct());
    IO_reset_settings();
    flt[0] = saved_flt_;
    atm = saved_atm_;
    con = saved_con_;
    ren = saved_ren_;
    msc = saved_msc_;
    nav = saved_nav_;
    vec_apt = saved_apt_;
    clou.cld_buc00_origin_x = saved_org_[0];
    clou.cld_buc00_origin_z = saved_org_[1];
    veh[0].m_empty = saved_m_empty_;
    veh[0].average_MAC_acf = saved_mac_;
    SOUND_path_reset();
    NET_listen_reset();
    STANDIN_reset();
    if (xer.is_open()) xer.close();
  }

  // Puts one datagram into the ring as the link's poll would, from `from`.
  void arrive(const udp_bytes& d, const char* from = "127.0.0.9") {
    ASSERT_TRUE(UDP_ring_store(udp_ring, d.data(), static_cast<long>(d.size()), ip_of(from)));
  }
  void receive(const udp_bytes& d, const char* from = "127.0.0.9") {
    arrive(d, from);
    NET_listen();
  }
  std::string log_text() {
    xer.flush();
    return TEST_read_file(tmp_ / "Error.out");
  }
  // Each refusal line is counted once per label and second: the next case starts a new second.
  void next_second() { mnw.real_time += 2.0f; }

  global_guard_class guard_;
  temp_folder_class tmp_;
  flt_struct saved_flt_;
  atm_struct saved_atm_;
  con_struct saved_con_;
  ren_struct saved_ren_;
  msc_struct saved_msc_;
  nav_struct saved_nav_;
  std::vector<vec_apt_struct> saved_apt_;
  float saved_org_[2];
  float saved_m_empty_, saved_mac_;
};

}  // namespace

// ---- framing ------------------------------------------------------------------------------------

TEST_F(net_listen_fixture, DataRowsApplyInOrderAndATrailingPartRowIsIgnored) {
  udp_bytes two;
  data_row(two, 86, 11800.0f);
  data_row(two, 86, 12150.0f);
  ASSERT_EQ(two.size(), 72u);
  receive(datagram("DATA", 19, two));
  EXPECT_EQ(nav.Cfreq[0], 12150) << "the second row is applied last";

  udp_bytes one_and_a_bit = two;
  one_and_a_bit.resize(71);
  nav.Cfreq[0] = 0;
  receive(datagram("DATA", 19, one_and_a_bit));
  EXPECT_EQ(nav.Cfreq[0], 11800) << "71 bytes hold one whole row";
  EXPECT_EQ(UDP_ring_full_slots(udp_ring), 0);
}

TEST_F(net_listen_fixture, SelectionsSwitchTheirTablesAndRefuseWhatDoesNotFit) {
  receive(datagram("DSEL", 0, words({3, 17})));
  EXPECT_EQ(mnw.Binet[3], 1);
  EXPECT_EQ(mnw.Binet[17], 1);
  receive(datagram("USEL", 0, words({3, 17})));
  EXPECT_EQ(mnw.Binet[3], 0);
  EXPECT_EQ(mnw.Binet[17], 0);
  receive(datagram("DCOC", 0, words({3, 17})));
  EXPECT_EQ(mnw.Breal[3], 1);
  EXPECT_EQ(mnw.Breal[17], 1);
  EXPECT_EQ(mnw.Binet[3], 0);
  receive(datagram("UCOC", 0, words({17})));
  EXPECT_EQ(mnw.Breal[17], 0);
  EXPECT_EQ(mnw.Breal[3], 1);

  // 300 is 44 in its low-order byte; 200 (low byte 200) is past the table and is skipped alone.
  receive(datagram("DSEL", 0, words({300, 200, 5})));
  EXPECT_EQ(mnw.Binet[44], 1);
  EXPECT_EQ(mnw.Binet[5], 1);
  EXPECT_NE(log_text().find("Refused DSEL from 127.0.0.9"), std::string::npos) << log_text();

  // 200 entries (800 bytes) are refused whole.
  next_second();
  udp_bytes many;
  for (int i = 0; i < 200; ++i) be32(many, 9);
  receive(datagram("DSEL", 0, many));
  EXPECT_EQ(mnw.Binet[9], 0);
  EXPECT_NE(log_text().find("too many selections"), std::string::npos);
}

// Nothing a client sends is dropped without a word: each datagram below changes nothing it should
// not and leaves one refusal line naming its label and sender.
TEST_F(net_listen_fixture, EveryDroppedDatagramWritesARefusalLine) {
  auto row_bytes = [](int set) {
    udp_bytes out;
    data_row(out, set, 11800.0f);
    return out;
  };
  // Set 86's first value (a frequency), written least significant byte first as a little-endian
  // client would: its set number reads as 0x56000000.
  udp_bytes little_endian;
  for (int i = 0; i < 4; ++i) little_endian.push_back(static_cast<uint8_t>((86u >> (8 * i)) & 0xff));
  for (int k = 0; k < 8; ++k) {
    const float v = k == 0 ? 11800.0f : kNoValue;
    uint8_t b[4];
    std::memcpy(b, &v, 4);
    little_endian.insert(little_endian.end(), b, b + 4);
  }
  udp_bytes short_row = row_bytes(86);
  short_row.resize(35);
  udp_bytes long_row = row_bytes(86);
  long_row.push_back(0);
  struct dropped_case {
    const char* name;
    udp_bytes datagram;
    const char* line;  // what the refusal line holds
  };
  const dropped_case cases[] = {
      {"DATA of set 113", datagram("DATA", 0, row_bytes(113)), "Refused DATA from 127.0.0.9: no data set has the number 113"},
      {"DATA of set -5", datagram("DATA", 0, row_bytes(-5)), "no data set has the number -5"},
      {"DATA of set 1000000", datagram("DATA", 0, row_bytes(1000000)), "no data set has the number 1000000"},
      {"a little-endian row", datagram("DATA", 0, little_endian), "no data set has the number 1442840576"},
      {"a row of 35 bytes", datagram("DATA", 0, short_row), "DATA of 35 bytes holds no whole 36-byte row"},
      {"a row of 37 bytes", datagram("DATA", 0, long_row), "DATA of 37 bytes is no whole number of 36-byte rows"},
      {"an empty DATA", header("DATA", 0), "DATA of 0 bytes"},
      {"an unknown label", header("XYZW", 3), "Refused XYZW from 127.0.0.9: no message has this label"},
      {"an unprintable label", header("\x01" "BC\x7f", 3), "Refused ?BC? from 127.0.0.9"},
      {"DSEL of set 113", datagram("DSEL", 0, words({113})), "Refused DSEL from 127.0.0.9: no data set has the number 113"},
      {"DSEL of set 199", datagram("DSEL", 0, words({5, 199})), "no data set has the number 199"},
      {"an empty DSEL", header("DSEL", 0), "Refused DSEL from 127.0.0.9: the message names no data set"},
  };
  for (const dropped_case& c : cases) {
    SCOPED_TRACE(c.name);
    next_second();
    xer.close();
    xer.open(tmp_ / "Error.out");
    nav.Cfreq[0] = 0;
    std::memset(mnw.Binet, 0, sizeof(mnw.Binet));
    receive(c.datagram);
    const std::string log = log_text();
    EXPECT_NE(log.find(c.line), std::string::npos) << log;
    EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 1) << log;
    for (int set = DATA_SET_COUNT; set < 200; ++set) EXPECT_EQ(mnw.Binet[set], 0) << set;
  }
  // What a long datagram holds of whole rows still applies; a DSEL's good sets too.
  next_second();
  receive(datagram("DATA", 0, long_row));
  EXPECT_EQ(nav.Cfreq[0], 11800);
  receive(datagram("DSEL", 0, words({5, 199})));
  EXPECT_EQ(mnw.Binet[5], 1);
}

TEST_F(net_listen_fixture, ShortDatagramsLastHeardAndSlotOrder) {
  // A 3-byte datagram: the bad-data warning with payload length -2, nothing else.
  const udp_bytes three = {'D', 'A', 'T'};
  receive(three);
  const std::string log = log_text();
  EXPECT_NE(log.find("Warning! Bad UDP data!"), std::string::npos) << log;
  EXPECT_NE(log.find("This length is -2 "), std::string::npos) << log;
  EXPECT_EQ(UDP_ring_full_slots(udp_ring), 0);

  // TEST only refreshes its last-heard entry.
  mnw.real_time = 321.0f;
  receive(header("TEST", 7), "127.0.0.42");
  EXPECT_EQ(static_cast<uint32_t>(net.con_ip_int[7]), ip_of("127.0.0.42"));
  EXPECT_FLOAT_EQ(net.con_time[7], 321.0f);

  // Index byte 200 is no destination slot: nothing is recorded (the sanitizer sees no write).
  const inet_struct before = net;
  receive(header("TEST", 200), "127.0.0.43");
  EXPECT_EQ(std::memcmp(&before, &net, sizeof(net)), 0);

  // Slots 98 and 1 (the ring wrapped): slot 1 is dispatched first, so its USEL is undone by the
  // DSEL of slot 98.
  udp_ring.buffer_filled = 97;
  arrive(datagram("DSEL", 0, words({12})));  // slot 98
  udp_ring.buffer_filled = 0;
  arrive(datagram("USEL", 0, words({12})));  // slot 1
  NET_listen();
  EXPECT_EQ(mnw.Binet[12], 1);
}

TEST_F(net_listen_fixture, NothingIsDispatchedWhileTheAlertWindowIsOpen) {
  mnw.top_win = ALERT_WINDOW;
  arrive(datagram("DSEL", 0, words({6})));
  NET_listen();
  EXPECT_EQ(mnw.Binet[6], 0);
  EXPECT_EQ(UDP_ring_full_slots(udp_ring), 1);
  mnw.top_win = 0;
  NET_listen();
  EXPECT_EQ(mnw.Binet[6], 1);
}

TEST_F(net_listen_fixture, RecordsOfTheWrongLengthNeverReachTheirHandlers) {
  // Each record is marked before the datagram; an all-zero payload of the exact length replaces
  // the mark (and reaches the handler, which refuses or applies zeros), any other length leaves
  // it. Index byte 20 keeps the sender's aircraft index, so no peer slot is claimed.
  struct len_case {
    const char* label;
    int size;
    void* record;
  };
  const len_case cases[] = {
      {"VEHN", 156, &net_vehN}, {"VEH1", 52, &net_veh1}, {"VEHA", 520, &net_vehA},
      {"OBJN", 504, &net_objN}, {"OBJL", 48, &net_objL}, {"SNAP", 260, &net_snap},
  };
  for (const len_case& c : cases) {
    SCOPED_TRACE(c.label);
    ASSERT_EQ(c.size, c.label == std::string("SNAP") ? int(sizeof(net_snap)) : c.size);
    for (int delta : {-1, 1, 0}) {
      next_second();
      std::memset(c.record, 0xab, size_t(c.size));
      receive(datagram(c.label, 20, udp_bytes(size_t(c.size + delta), 0)));
      const std::vector<uint8_t> zeros(size_t(c.size), 0), marks(size_t(c.size), 0xab);
      EXPECT_EQ(std::memcmp(c.record, (delta == 0 ? zeros : marks).data(), size_t(c.size)), 0)
          << delta;
    }
  }
  NET_objects_clear();
  // GSET of 7 or 9 bytes: only the link's refusal line, the setting unchanged.
  ren.FOV = 45.0f;
  for (int size : {7, 9}) {
    next_second();
    udp_bytes p = gset(19, 60.0f);
    p.resize(size_t(size), 0);
    receive(datagram("GSET", 0, p));
    EXPECT_EQ(ren.FOV, 45.0f);
  }
  EXPECT_NE(log_text().find("I could not apply the GSET message!"), std::string::npos);
}

TEST_F(net_listen_fixture, ThroughputIsReportedOnTheSecondPulseAndTheCountersCleared) {
  mnw.track_net = 1;
  mnw.bps_snd = 2500;
  receive(header("TEST", 1));  // 5 bytes received
  EXPECT_EQ(mnw.bps_rcv, 5);
  EXPECT_EQ(log_text().find("WE ARE SENDING"), std::string::npos) << "no pulse, no report";
  mnw.puff1 = 1;
  receive(header("TEST", 1));
  const std::string log = log_text();
  EXPECT_NE(log.find("WE ARE SENDING      2.5 kilo-bytes per second"), std::string::npos) << log;
  EXPECT_NE(log.find("WE ARE RECEIVING   0.01 kilo-bytes per second"), std::string::npos) << log;
  EXPECT_EQ(mnw.bps_snd, 0);
  EXPECT_EQ(mnw.bps_rcv, 0);
  // Tracing off: the counters are still cleared on the pulse.
  mnw.track_net = 0;
  mnw.bps_snd = 77;
  receive(header("TEST", 1));
  EXPECT_EQ(mnw.bps_snd, 0);
}

// ---- destinations and peers ---------------------------------------------------------------------

TEST_F(net_listen_fixture, IsetRedirectsADestinationAndRefusesSlotsOutsideTheTable) {
  udp_peer_class second("127.0.0.5");
  ASSERT_TRUE(second.ok());
  NET_re_init();
  auto iset = [](int index, const std::string& ip, const std::string& port, int use) {
    udp_bytes p;
    be32(p, static_cast<uint32_t>(index));
    udp_bytes ip_field(16, 0), port_field(6, 0);
    std::memcpy(ip_field.data(), ip.data(), ip.size());
    std::memcpy(port_field.data(), port.data(), port.size());
    p.insert(p.end(), ip_field.begin(), ip_field.end());
    p.insert(p.end(), port_field.begin(), port_field.end());
    p.push_back(0);
    p.push_back(0);
    be32(p, static_cast<uint32_t>(use));
    return p;
  };
  receive(datagram("ISET", 0, iset(5, "127.0.0.5", second.port_text(), 7)));
  EXPECT_EQ(net.use_ip[5], 1) << "stored as 0 or 1";
  EXPECT_EQ(net.got_ip[5], 1);
  const int32_t word = 42;
  NET_send("FAIL", &word, 4, 5);
  udp_bytes got;
  ASSERT_TRUE(second.receive_one(&got));
  EXPECT_EQ(got, datagram("FAIL", 5, words({42})));
  EXPECT_NE(log_text().find("destination 5 is now 127.0.0.5 port " + second.port_text()),
            std::string::npos)
      << log_text();

  for (int bad : {40, -1}) {
    SCOPED_TRACE(bad);
    next_second();
    const inet_struct before = net;
    receive(datagram("ISET", 0, iset(bad, "127.0.0.6", "49001", 1)));
    EXPECT_TRUE(same_destinations(before, net));
  }
  EXPECT_NE(log_text().find("Refused ISET from 127.0.0.9: destination slot outside 0..39"),
            std::string::npos);
}

TEST_F(net_listen_fixture, PingAndEchoFindPeersOnlyWithAutomaticMultiplayer) {
  udp_peer_class pinger("127.0.0.3");
  ASSERT_TRUE(pinger.ok());
  NET_re_init();
  std::snprintf(net.their_port_str[21], NET_PORT_CHARS, "%s", pinger.port_text().c_str());

  receive(header("PING", 21), "127.0.0.3");
  EXPECT_FALSE(pinger.has_waiting()) << "automatic multiplayer is off";
  EXPECT_EQ(net.use_ip[21], 0);

  net.auto_set_mp = 1;
  receive(header("PING", 21), "127.0.0.3");
  udp_bytes got;
  ASSERT_TRUE(pinger.receive_one(&got));
  EXPECT_EQ(got, header("ECHO", 21));
  EXPECT_STREQ(net.their_ip_str[21], "127.0.0.3");

  // From this machine's own address: no answer.
  net.use_ip[21] = 0;
  receive(header("PING", 21), "127.0.0.1");
  EXPECT_EQ(net.use_ip[21], 0);

  // ECHO fills the lowest free slot of 0..8, and adds nothing for an address already held.
  net.use_ip[0] = 1;
  std::snprintf(net.their_ip_str[0], NET_IP_CHARS, "127.0.0.20");
  receive(header("ECHO", 21), "127.0.0.21");
  EXPECT_EQ(net.use_ip[1], 1);
  EXPECT_STREQ(net.their_ip_str[1], "127.0.0.21");
  receive(header("ECHO", 21), "127.0.0.21");
  EXPECT_EQ(net.use_ip[2], 0);
  for (int d = 2; d < 9; ++d) {
    net.use_ip[d] = 1;
    std::snprintf(net.their_ip_str[d], NET_IP_CHARS, "127.0.0.%d", 30 + d);
  }
  receive(header("ECHO", 21), "127.0.0.22");
  EXPECT_STREQ(net.their_ip_str[8], "127.0.0.22") << "all nine on: slot 8 is replaced";

  // Off again: ECHO changes nothing.
  net.auto_set_mp = 0;
  const inet_struct before = net;
  receive(header("ECHO", 21), "127.0.0.23");
  EXPECT_TRUE(same_destinations(before, net));
}

TEST_F(net_listen_fixture, QuitIsPassedToEveryUsableDestinationThenQuits) {
  udp_peer_class a("127.0.0.1"), b("127.0.0.1"), c("127.0.0.1");
  ASSERT_TRUE(a.ok() && b.ok() && c.ok());
  const udp_peer_class* peers[] = {&a, &b, &c};
  const int slots[] = {2, 17, 30};
  for (int i = 0; i < 3; ++i) {
    net.use_ip[slots[i]] = 1;
    std::snprintf(net.their_ip_str[slots[i]], NET_IP_CHARS, "127.0.0.1");
    std::snprintf(net.their_port_str[slots[i]], NET_PORT_CHARS, "%s",
                  peers[i]->port_text().c_str());
  }
  net.use_ip[4] = 1;  // switched on without an address: skipped
  NET_re_init();
  receive(header("QUIT", 0));
  for (int i = 0; i < 3; ++i) {
    udp_bytes got;
    ASSERT_TRUE(peers[i]->receive_one(&got)) << i;
    EXPECT_EQ(got, header("QUIT", slots[i]));
  }
  const std::vector<hook_call_struct> menus = calls_named("menu_net");
  ASSERT_EQ(menus.size(), 1u);
  EXPECT_EQ(menus[0].args[0], 308);
}

// ---- commands ------------------------------------------------------------------------------------

TEST_F(net_listen_fixture, FailRecoCharMousAndMenuTakeExactlyTheirPayloads) {
  receive(datagram("FAIL", 0, words({17})));
  EXPECT_EQ(flt[0].fail_stat[17], FLT_FAILED);
  receive(datagram("RECO", 0, words({17})));
  EXPECT_EQ(flt[0].fail_stat[17], 0);
  receive(datagram("FAIL", 0, words({300})));
  EXPECT_EQ(flt[0].fail_stat[44], FLT_FAILED);
  flt[0].fail_stat[3] = 0;
  receive(datagram("FAIL", 0, udp_bytes{0, 0, 3}));
  EXPECT_EQ(flt[0].fail_stat[3], 0) << "a 3-byte FAIL is refused";
  EXPECT_NE(log_text().find("Refused FAIL"), std::string::npos);

  receive(datagram("CHAR", 0, words({'g'})));
  ASSERT_EQ(calls_named("key").size(), 1u);
  EXPECT_EQ(calls_named("key")[0].args, (std::vector<double>{0, 'g'}));
  receive(datagram("CHAR", 0, udp_bytes{0, 0, 0, 'g', 0}));
  EXPECT_EQ(calls_named("key").size(), 1u) << "5 bytes are refused";

  // MOUS: each 4-character text is written reversed on the wire.
  receive(datagram("MOUS", 0, text("0210" "0340")));
  EXPECT_EQ(mnw.mx, 120.0f);
  EXPECT_EQ(mnw.my, 430.0f);

  // MENU: "308" quits (through the network's own menu entry), ten digits give -1.
  receive(datagram("MENU", 0, text("308")));
  receive(datagram("MENU", 0, text("1234567890")));
  receive(datagram("MENU", 0, text("4200")));
  const std::vector<hook_call_struct> menus = calls_named("menu_net");
  ASSERT_EQ(menus.size(), 3u);
  EXPECT_EQ(menus[0].args[0], 308);
  EXPECT_EQ(menus[1].args[0], -1);
  EXPECT_EQ(menus[2].args[0], 4200);
  EXPECT_TRUE(calls_named("menu").empty()) << "a network command never takes the relaying entry";
}

TEST_F(net_listen_fixture, PmapStartsOrPlacesAndRefusesFieldsOutOfRange) {
  receive(datagram("PMAP", 0, text("377750053750000900010000005006500")));
  const io_settings_struct& s = IO_settings();
  EXPECT_FLOAT_EQ(*s.cus_lon, -122.25f);
  EXPECT_FLOAT_EQ(*s.cus_lat, 37.5f);
  EXPECT_FLOAT_EQ(*s.cus_psi, 90.0f);
  EXPECT_FLOAT_EQ(*s.cus_alt, 1000.0f);
  EXPECT_FLOAT_EQ(*s.cus_v, 50.0f);
  EXPECT_FLOAT_EQ(*s.cus_pwr, 0.65f);
  ASSERT_EQ(calls_named("flight_start").size(), 1u);
  EXPECT_EQ(calls_named("flight_start")[0].args, (std::vector<double>{1200, 0}));
  EXPECT_EQ(mnw.top_win, 0);
  EXPECT_TRUE(calls_named("place").empty());

  receive(datagram("PMAP", 0, text("377750053750000900010000005006503")));
  ASSERT_EQ(calls_named("place").size(), 1u);
  const std::vector<double> p = calls_named("place")[0].args;
  EXPECT_EQ(p[0], 3);
  EXPECT_EQ(p[1], 0.0);
  EXPECT_EQ(p[2], 90.0);
  EXPECT_EQ(p[3], 0.0);
  EXPECT_EQ(p[7], 50.0);
  EXPECT_EQ(calls_named("flight_start").size(), 1u) << "the user's flight is not touched";

  receive(datagram("PMAP", 0, text(std::string("3777500") + "5375000" + "090" + "-00050" + "00050" +
                                    "065" + "03")));
  EXPECT_FLOAT_EQ(*s.cus_alt, -50.0f);

  struct bad_case {
    const char* name;
    udp_bytes payload;
  };
  const bad_case bad[] = {
      {"slot 12", text("377750053750000900010000005006512")},
      {"20 bytes", text("37775005375000090001")},
      {"latitude field not a number (-500.0001)", text("3777500xxxxxxx0900010000005006500")},
      {"longitude past 180", text("690000053750000900010000005006500")},
      {"power 1.01", text("377750053750000900010000005010100")},
  };
  for (const bad_case& c : bad) {
    SCOPED_TRACE(c.name);
    next_second();
    g_calls.clear();
    *s.cus_lat = 1.0f;
    receive(datagram("PMAP", 0, c.payload));
    EXPECT_TRUE(g_calls.empty());
    EXPECT_EQ(*s.cus_lat, 1.0f);
  }
}

TEST_F(net_listen_fixture, LsitOpensOnlyPlainSituationNames) {
  receive(datagram("LSIT", 0, text("net test.sit")));
  ASSERT_EQ(calls_named("situation").size(), 1u);
  EXPECT_EQ(calls_named("situation")[0].text, sit_path + "net test.sit");

  for (const char* bad : {"../x.sit", "Output:x.sit", "a/b.sit", "x.txt", ".sit"}) {
    SCOPED_TRACE(bad);
    next_second();
    g_calls.clear();
    receive(datagram("LSIT", 0, text(bad)));
    EXPECT_TRUE(g_calls.empty());
  }
  EXPECT_NE(log_text().find("Refused LSIT"), std::string::npos);

  next_second();
  g_situation_answer = 0;
  receive(datagram("LSIT", 0, text("missing.sit")));
  EXPECT_NE(log_text().find("the situation could not be opened"), std::string::npos);
}

TEST_F(net_listen_fixture, MessIsSpokenAndShown) {
  STANDIN_record(true);
  receive(datagram("MESS", 0, text("hello tower")));
  const std::vector<standin_call_struct> said = STANDIN_calls_of("SPEECH_speakstring");
  ASSERT_EQ(said.size(), 1u);
  EXPECT_EQ(said[0].text, "hello tower");
}

// ---- settings, airports, sounds ------------------------------------------------------------------

TEST_F(net_listen_fixture, GsetStoresTruncatedOrAsItComesAndRefusesOutOfRange) {
  const io_settings_struct& s = IO_settings();
  *s.num_acf = 3;
  receive(datagram("GSET", 0, gset(19, 60.7f)));
  EXPECT_FLOAT_EQ(ren.FOV, 60.7f);
  receive(datagram("GSET", 0, gset(1, 1023.9f)));
  EXPECT_EQ(mnw.x_res_req, 1023);
  receive(datagram("GSET", 0, gset(20, -1.9f)));
  EXPECT_EQ(ren.vert1, -1) << "truncated towards zero";
  receive(datagram("GSET", 0, gset(15, -1.9f)));
  EXPECT_FLOAT_EQ(ren.off_lat_deg, -1.9f);
  receive(datagram("GSET", 0, gset(5, 10.0f)));
  EXPECT_EQ(*s.num_acf, 10);

  struct bad_case {
    int index;
    float value;
  };
  const bad_case bad[] = {{5, 11.0f}, {5, 0.0f}, {19, std::numeric_limits<float>::quiet_NaN()},
                          {19, std::numeric_limits<float>::infinity()}, {3, 24.0f}, {22, 1.0f},
                          {-1, 1.0f}, {0, 6.0f}, {19, 200.0f}, {20, 3.0e9f}};
  for (const bad_case& c : bad) {
    SCOPED_TRACE(c.index);
    next_second();
    const ren_struct ren_before = ren;
    const int acf_before = *s.num_acf;
    receive(datagram("GSET", 0, gset(c.index, c.value)));
    EXPECT_EQ(std::memcmp(&ren_before, &ren, sizeof(ren)), 0);
    EXPECT_EQ(*s.num_acf, acf_before);
  }
  EXPECT_NE(log_text().find("Refused GSET"), std::string::npos);
}

TEST_F(net_listen_fixture, PaptStartsOnlyAtPlacesTheAirportHas) {
  vec_apt.clear();
  vec_apt_struct a;
  std::snprintf(a.apt_id, sizeof a.apt_id, "KSBD");
  vec_rwy_struct r{};
  r.lat = 34.095f;
  r.lon = -117.235f;
  a.rwy.push_back(r);
  vec_sta_struct st;
  st.lat = 34.09f;
  st.lon = -117.24f;
  a.sta.push_back(st);
  a.sta.push_back(st);
  vec_apt.push_back(a);
  flt[0].dob_lat = 34.1;
  flt[0].dob_lon = -117.2;

  receive(datagram("PAPT", 0, papt("KSBD", 601, 0, 0)));
  ASSERT_EQ(calls_named("flight_start").size(), 1u);
  EXPECT_EQ(calls_named("flight_start")[0].args, (std::vector<double>{608, 601}));
  EXPECT_EQ(msc.loc_apt_wrl, 0);
  EXPECT_EQ(msc.lcl_rwy_ram, 0);

  g_calls.clear();
  msc.lcl_rwy_ram = 0;
  receive(datagram("PAPT", 0, papt("KSBD", 600, 1, 1)));
  ASSERT_EQ(calls_named("flight_start").size(), 1u);
  EXPECT_EQ(msc.lcl_rwy_ram, 1);
  EXPECT_EQ(msc.backwards, 1);

  const udp_bytes bad[] = {papt("KSBD", 600, 2, 0), papt("ZZZZ", 601, 0, 0),
                           papt("KSBD", 601, 1, 0), papt("KSBD", 604, 0, 0),
                           papt("KSBD", 601, 0, 2)};
  for (const udp_bytes& p : bad) {
    next_second();
    g_calls.clear();
    const msc_struct before = msc;
    receive(datagram("PAPT", 0, p));
    EXPECT_TRUE(g_calls.empty());
    EXPECT_EQ(std::memcmp(&before, &msc, sizeof(msc)), 0);
  }
  EXPECT_NE(log_text().find("Refused PAPT from 127.0.0.9: no airport has this identifier"),
            std::string::npos);

  // With another window open the flying view comes first.
  g_calls.clear();
  mnw.top_win = 16;
  receive(datagram("PAPT", 0, papt("KSBD", 601, 0, 0)));
  EXPECT_EQ(mnw.top_win, 0);
  EXPECT_EQ(calls_named("flight_start").size(), 1u);
}

TEST_F(net_listen_fixture, SounLoadsEachPathOnceAndRefusesUnsafeOnes) {
  STANDIN_record(true);
  const std::string gear = "Resources:sounds:systems:gear.wav";
  receive(datagram("SOUN", 0, soun_payload(gear)));
  receive(datagram("SOUN", 0, soun_payload(gear)));
  const std::vector<standin_call_struct> loads = STANDIN_calls_of("SOUND_fill_buffer");
  ASSERT_EQ(loads.size(), 1u);
  EXPECT_EQ(loads[0].args[0], 121);
  EXPECT_EQ(loads[0].text, gear);
  const std::vector<standin_call_struct> plays = STANDIN_calls_of("SOUND_set");
  ASSERT_EQ(plays.size(), 2u);
  EXPECT_EQ(plays[1].args, (std::vector<double>{121, 1, 1}));

  next_second();
  receive(datagram("SOUN", 0, soun_payload("../../etc/passwd")));
  EXPECT_EQ(STANDIN_calls_of("SOUND_fill_buffer").size(), 1u);
  EXPECT_NE(log_text().find("Refused SOUN"), std::string::npos);

  // 101 slots: the 102nd distinct path is dropped.
  for (int i = 1; i < SOUND_PATH_SLOTS; ++i)
    EXPECT_EQ(SOUND_path_slot("Resources:sounds:n" + std::to_string(i) + ".wav"), 121 + i);
  next_second();
  STANDIN_reset();
  STANDIN_record(true);
  receive(datagram("SOUN", 0, soun_payload("Resources:sounds:one_more.wav")));
  EXPECT_TRUE(STANDIN_calls_of("SOUND_fill_buffer").empty());
  EXPECT_TRUE(STANDIN_calls_of("SOUND_set").empty());
  receive(datagram("SOUN", 0, soun_payload(gear)));
  EXPECT_EQ(STANDIN_calls_of("SOUND_set").size(), 1u) << "a loaded path still plays";
}

// ---- status ----------------------------------------------------------------------------------------

TEST_F(net_listen_fixture, StatDecodesBySenderAndOpenWindow) {
  veh[0].m_empty = 600.0f;
  veh[0].average_MAC_acf = 1.5f;
  flt[0].m_fuel[1] = 55.0f;

  stat_fields s;
  s.b[1] = 3;
  s.b[21] = 255;
  s.b[25] = 0;
  s.b[26] = 0;
  s.b[29] = 255;
  s.fail[0] = 0x80000001u;
  receive(datagram("STAT", 20, stat_payload(s)));  // a driving machine (not a peer)
  EXPECT_EQ(mnw.locl_date_jan1, 365);
  EXPECT_FLOAT_EQ(con.sl_T_cel, -35.0f);
  EXPECT_FLOAT_EQ(con.sl_P_pas, 98325.0f);
  EXPECT_EQ(*IO_settings().num_acf, 3);
  EXPECT_EQ(flt[0].fail_stat[0], FLT_FAILED);
  EXPECT_EQ(flt[0].fail_stat[31], FLT_FAILED);
  for (int i = 1; i < 31; ++i) EXPECT_EQ(flt[0].fail_stat[i], 0) << i;
  EXPECT_FLOAT_EQ(flt[0].m_fuel[1], 55.0f) << "-999.9 keeps the tank";
  EXPECT_FLOAT_EQ(flt[0].m_fixed, 80.0f);
  EXPECT_FLOAT_EQ(flt[0].cgz_ref_to_default, 1.5f);
  EXPECT_FLOAT_EQ(atm.tops_h_MSL[1], 6000.0f);
  EXPECT_FLOAT_EQ(clou.cld_buc00_origin_z, -200.0f);

  s.b[21] = 1;
  s.b[25] = 255;
  s.b[1] = 0;
  receive(datagram("STAT", 20, stat_payload(s)));
  EXPECT_EQ(mnw.locl_date_jan1, 1);
  EXPECT_FLOAT_EQ(con.sl_T_cel, 65.0f);
  EXPECT_EQ(*IO_settings().num_acf, 1) << "a count of 0 is taken as 1";

  // A peer while the weather window is open: nothing (a peer never sets the time).
  stat_fields p;
  p.b[20] = 255;
  p.b[25] = 0;
  p.b[23] = 255;
  mnw.top_win = 4;
  mnw.zulu_time = 10.0f;
  atm.rain_set = 0.25f;
  con.sl_T_cel = 15.0f;
  flt[0].fail_stat[0] = 0;
  receive(datagram("STAT", 3, stat_payload(p)));
  EXPECT_FLOAT_EQ(mnw.zulu_time, 10.0f);
  EXPECT_FLOAT_EQ(atm.rain_set, 0.25f);
  EXPECT_FLOAT_EQ(con.sl_T_cel, 15.0f);
  EXPECT_EQ(flt[0].fail_stat[0], 0) << "a peer never sets failures";

  // A peer with the time window open: the weather.
  mnw.top_win = 5;
  receive(datagram("STAT", 3, stat_payload(p)));
  EXPECT_FLOAT_EQ(mnw.zulu_time, 10.0f);
  EXPECT_FLOAT_EQ(atm.rain_set, 1.0f);
  EXPECT_FLOAT_EQ(con.sl_T_cel, -35.0f);
  mnw.top_win = 0;

  // Refused whole: byte 1 of 11, a NaN float, a far cloud origin, a mass-less payload.
  stat_fields bad1;
  bad1.b[1] = 11;
  bad1.b[25] = 255;
  stat_fields bad2;
  bad2.b[25] = 255;
  bad2.tops[0] = std::numeric_limits<float>::quiet_NaN();
  stat_fields bad3;
  bad3.b[25] = 255;
  bad3.org[0] = 1.0e9f;
  stat_fields bad4;
  bad4.b[25] = 255;
  bad4.pay[3] = -5000.0f;
  stat_fields bad5;
  bad5.b[25] = 255;
  bad5.wind[2] = 2.0e5f;  // a wind layer 200 km up
  stat_fields bad6;
  bad6.b[25] = 255;
  bad6.pay[0] = 1.0e17f;  // a tank of 1e17 kg
  for (const stat_fields* b : {&bad1, &bad2, &bad3, &bad4, &bad5, &bad6}) {
    next_second();
    con.sl_T_cel = 15.0f;
    receive(datagram("STAT", 20, stat_payload(*b)));
    EXPECT_FLOAT_EQ(con.sl_T_cel, 15.0f);
  }
  EXPECT_NE(log_text().find("Refused STAT from 127.0.0.9: a value is not a finite number"),
            std::string::npos);
  EXPECT_NE(log_text().find("Refused STAT from 127.0.0.9: a cloud or wind layer height is outside"),
            std::string::npos);
  EXPECT_NE(log_text().find("Refused STAT from 127.0.0.9: a payload or fuel mass is outside"),
            std::string::npos);
}

// ---- the refusal lines ---------------------------------------------------------------------------

TEST_F(net_listen_fixture, RefusalsWriteAtMostOneLinePerLabelAndSecond) {
  for (int i = 0; i < 50; ++i) receive(datagram("FAIL", 0, udp_bytes{1}));
  std::string log = log_text();
  size_t lines = 0;
  for (size_t at = log.find("Refused FAIL"); at != std::string::npos;
       at = log.find("Refused FAIL", at + 1))
    ++lines;
  EXPECT_EQ(lines, 1u);
  next_second();
  receive(datagram("FAIL", 0, udp_bytes{1}));
  log = log_text();
  EXPECT_NE(log.find("(49 more refused)"), std::string::npos) << log;
}

// Whatever path refuses, one label from one sender gets at most one line per second: the data
// values out of their range, the wrong lengths of the link and the handlers' own refusals of one
// label share the count, which the next line of that pair carries on itself. Another sender keeps
// its own line.
TEST_F(net_listen_fixture, OneLinePerLabelAndSenderAndSecondWhicheverPathRefuses) {
  // The frame ice of 1e17 beside values that say "do not apply": refused, the ice unchanged.
  flt[0].frame_ice = 0.25f;
  udp_bytes ice;
  be32(ice, 107);
  for (int k = 0; k < 8; ++k) be_float(ice, k == 6 ? 1e17f : kNoValue);
  receive(datagram("DATA", 19, ice));
  EXPECT_EQ(flt[0].frame_ice, 0.25f);
  EXPECT_EQ(log_text(),
            "Refused DATA from 127.0.0.9: set 107 value 7 (1e+17) is outside 0..1, not applied\n");

  // The same second: 20 more out-of-range rows from this sender (times of day past 24 hours), 5
  // from another.
  for (int i = 0; i < 20; ++i) {
    udp_bytes zulu;
    be32(zulu, 1);
    for (int k = 0; k < 8; ++k) be_float(zulu, k == 3 ? 25.0f + float(i) : kNoValue);
    receive(datagram("DATA", 19, zulu));
  }
  for (int i = 0; i < 5; ++i) receive(datagram("DATA", 19, ice), "127.0.0.10");
  // ISET: a short one (the link's length check) and one for slot 99 (the handler's range).
  udp_bytes iset(32, 0);
  iset[3] = 99;
  receive(datagram("ISET", 0, udp_bytes(12, 0)));
  receive(datagram("ISET", 0, iset));
  std::string log = log_text();
  EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 3) << log;
  EXPECT_NE(log.find("Refused DATA from 127.0.0.10: set 107 value 7"), std::string::npos) << log;
  EXPECT_NE(log.find("Refused ISET from 127.0.0.9: I could not apply the ISET message! I recieved "
                     "12 bytes"),
            std::string::npos)
      << log;

  next_second();
  receive(datagram("DATA", 19, ice));
  receive(datagram("ISET", 0, iset));
  log = log_text();
  EXPECT_NE(log.find("Refused DATA from 127.0.0.9: set 107 value 7 (1e+17) is outside 0..1, not "
                     "applied (20 more refused)\n"),
            std::string::npos)
      << log;
  EXPECT_NE(log.find("Refused ISET from 127.0.0.9: destination slot outside 0..39 (1 more "
                     "refused)\n"),
            std::string::npos)
      << log;
  EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 5) << log;
}

// A copy bound to an address of its own (as a test copy is) never takes itself for a peer: its
// own discovery answers are ignored, and what a peer sends from that address changes nothing,
// so a lone copy keeps its own time.
TEST_F(net_listen_fixture, ACopyIsNeverItsOwnPeer) {
  NET_set_bind_address(ip_of("127.0.0.4"), 0);
  NET_re_init();
  EXPECT_TRUE(NET_is_our_address(ip_of("127.0.0.4")));
  EXPECT_FALSE(NET_is_our_address(ip_of("127.0.0.5")));
  EXPECT_EQ(static_cast<uint32_t>(net.our_ip_int), ip_of("127.0.0.4"));
  net.auto_set_mp = 1;

  receive(header("PING", 21), "127.0.0.4");
  EXPECT_EQ(net.use_ip[21], 0) << "our own PING is not answered";
  receive(header("ECHO", 21), "127.0.0.4");
  for (int d = 0; d < 9; ++d) EXPECT_EQ(net.use_ip[d], 0) << d;

  stat_fields s;
  s.b[20] = 200;  // a time far from ours
  mnw.zulu_time = 3600.0f;
  for (int index_byte : {0, 8}) {
    next_second();
    receive(datagram("STAT", index_byte, stat_payload(s)), "127.0.0.4");
    EXPECT_EQ(mnw.zulu_time, 3600.0f) << index_byte;
  }
  EXPECT_NE(log_text().find("Refused STAT from 127.0.0.4: a peer's message from this copy's own "
                            "address"),
            std::string::npos)
      << log_text();

  // The other copy's ECHO and STAT are taken.
  receive(header("ECHO", 21), "127.0.0.5");
  EXPECT_EQ(net.use_ip[0], 1);
  EXPECT_STREQ(net.their_ip_str[0], "127.0.0.5");
  atm.rain_set = 0.5f;
  receive(datagram("STAT", 0, stat_payload(s)), "127.0.0.5");
  EXPECT_FLOAT_EQ(atm.rain_set, 0.0f) << "the peer's weather is taken";
  EXPECT_EQ(mnw.zulu_time, 3600.0f) << "its time is not";
}

// Two copies flying together each keep their own time of day: whatever time a peer's STAT carries
// (index bytes 0..8), the receiver's clock is not moved, so exchanging STATs every second for ten
// minutes leaves each copy's time advanced by exactly its own ten minutes.
TEST_F(net_listen_fixture, PeersNeverMoveEachOthersTimeOfDay) {
  float zulu_a = 43210.0f, zulu_b = 43210.0f + 169.7f;  // two copies 169.7 s apart
  const float step_s = 1.0f;
  for (int second = 0; second < 600; ++second) {
    zulu_a += step_s;
    zulu_b += step_s;
    // B's STAT reaches A, then A's reaches B: each copy is the receiver in turn.
    for (int turn = 0; turn < 2; ++turn) {
      float& receiver = turn == 0 ? zulu_a : zulu_b;
      const float sender = turn == 0 ? zulu_b : zulu_a;
      stat_fields s;
      s.b[20] = static_cast<unsigned char>(std::lround(sender / 86400.0f * 255.0f));
      mnw.zulu_time = receiver;
      next_second();
      receive(datagram("STAT", second % 9, stat_payload(s)), turn == 0 ? "127.0.0.10" : "127.0.0.11");
      receiver = mnw.zulu_time;
    }
  }
  EXPECT_FLOAT_EQ(zulu_a, 43210.0f + 600.0f);
  EXPECT_FLOAT_EQ(zulu_b, 43210.0f + 169.7f + 600.0f);
}

// The time travels to 1/255 of a day. A local time that would go out as the received byte is
// alike already and runs on; one that would not is set to the byte's time. The date likewise.
// Only a driving machine sets them: here the instructor station.
TEST_F(net_listen_fixture, StatKeepsATimeAndDateThatTravelAsTheSameByte) {
  struct time_case {
    const char* name;
    float zulu_before;
    unsigned char byte;
    float zulu_after;
  };
  // 43210 s is 127.53 / 255 of a day: it travels as 128.
  const time_case cases[] = {
      {"the same byte keeps the time", 43210.0f, 128, 43210.0f},
      {"one byte later sets it", 43210.0f, 129, 129.0f / 255.0f * 86400.0f},
      {"one byte earlier sets it", 43210.0f, 127, 127.0f / 255.0f * 86400.0f},
      {"midnight", 0.0f, 0, 0.0f},
  };
  for (const time_case& c : cases) {
    SCOPED_TRACE(c.name);
    next_second();
    mnw.zulu_time = c.zulu_before;
    mnw.locl_date_jan1 = 100;  // travels as 70 (69.86)
    stat_fields s;
    s.b[20] = c.byte;
    s.b[21] = 70;
    receive(datagram("STAT", 17, stat_payload(s)));  // the instructor station
    EXPECT_FLOAT_EQ(mnw.zulu_time, c.zulu_after);
    EXPECT_EQ(mnw.locl_date_jan1, 100);
  }
  stat_fields later;
  later.b[21] = 72;
  receive(datagram("STAT", 17, stat_payload(later)));
  EXPECT_EQ(mnw.locl_date_jan1, 103) << "72 / 255 x 365 = 103.06";
}
