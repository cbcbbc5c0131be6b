// Data rows on the wire: the world step's UDP output through the catalogue to a loopback peer,
// read back with the peer's own big-endian reader.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "atc/data_output.h"
#include "core/acf_struct.h"
#include "core/con_struct.h"
#include "core/flt_struct.h"
#include "core/hl_types.h"
#include "core/inet_struct.h"
#include "core/mnw_struct.h"
#include "core/records_reset.h"
#include "flightmodel/world/world_step.h"
#include "io/network.h"
#include "io/udp_link.h"
#include "platform/udp_socket.h"
#include "tests/support/global_guard.h"
#include "tests/support/global_guard_udp.h"
#include "tests/support/test_support.h"
#include "tests/support/udp_peer.h"

namespace {

// Sends data rows through WORLD_data_output, with in_out_dat writing the rows, and checks the
// datagrams that reach a loopback peer for size, row order, pace and the destination switch. SetUp
// clears the aircraft, link and selection records, then points destination 19 at the peer's
// address and port. A test marks its sets in mnw.Binet, calls NET_re_init, moves mnw.real_time on
// by a frame and then runs the output and reads the peer. TearDown resets the link and the records
// so that the next test starts from the same state.
class DataUdpTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(peer_.ok());
    clear_acf(0);
    clear_flt(0);
    std::memset(&net, 0, sizeof net);
    std::memset(mnw.Binet, 0, sizeof mnw.Binet);
    std::memset(mnw.Bdisk, 0, sizeof mnw.Bdisk);
    std::memset(mnw.Bgraf, 0, sizeof mnw.Bgraf);
    mnw.track_net = 0;
    mnw.real_time = 0.0f;
    mnw.prd_FM = 0.02f;
    mnw.puff10 = mnw.puff20 = 0;
    WORLD_reset_state();
    NET_reset_link();
    NET_set_bind_address(PLAT_udp_inet_addr("127.0.0.1"), 0);
    net.use_ip[19] = 1;
    std::snprintf(net.their_ip_str[19], NET_IP_CHARS, "127.0.0.1");
    std::snprintf(net.their_port_str[19], NET_PORT_CHARS, "%s", peer_.port_text().c_str());
    net.data_rate = 10.0f;
    xer.open(folder_ / "Error.out");
  }
  void TearDown() override {
    NET_reset_link();
    xer.close();
    clear_acf(0);
    clear_flt(0);
    WORLD_reset_state();
  }
  // Frames of 0.02 s; the datagrams the peer got after each.
  std::vector<int> frames(int n) {
    std::vector<int> got;
    for (int i = 0; i < n; ++i) {
      mnw.real_time += mnw.prd_FM;
      WORLD_data_output(WORLD_state(), false, in_out_dat);
      // Drained inside the loop, so that entry i counts what frame i alone sent.
      got.push_back(peer_.drain());
    }
    return got;
  }

  global_guard_class guard_;
  temp_folder_class folder_;
  udp_peer_class peer_;
};

TEST_F(DataUdpTest, SelectedSetsGoOutAsOneDatagramInSetOrder) {
  mnw.Binet[20] = mnw.Binet[3] = mnw.Binet[10] = 1;
  mnw.Binet[150] = 1;  // no such set: no row
  flt[0].g_nrml = 1.5f;
  flt[3].dat_lat = 34.25f;
  con.lcl_a = 340.0f;
  flt[0].AV_msc = 170.0f;
  NET_re_init();
  mnw.real_time += mnw.prd_FM;
  WORLD_data_output(WORLD_state(), false, in_out_dat);
  udp_bytes got;
  ASSERT_TRUE(peer_.receive_one(&got));
  // Five bytes of header, then 36 per row: a 4-byte set number and eight 4-byte floats. Three rows
  // make 5 + 108 = 113 bytes; a row for set 150 would make it 149.
  ASSERT_EQ(got.size(), 5u + 3u * 36u);
  EXPECT_EQ(std::string(got.begin(), got.begin() + 4), "DATA");
  EXPECT_EQ(got[4], 19);
  const uint8_t* row = got.data() + 5;
  EXPECT_EQ(read_be32(row), 3u);
  EXPECT_FLOAT_EQ(read_be_float(row + 4), 0.5f) << "Mach: 170 / 340";
  EXPECT_FLOAT_EQ(read_be_float(row + 8), 1.5f);
  EXPECT_EQ(read_be_float(row + 4 + 4 * 4), 0.0f) << "an empty position travels as 0";
  EXPECT_EQ(read_be32(row + 36), 10u);
  EXPECT_EQ(read_be32(row + 72), 20u);
  EXPECT_FLOAT_EQ(read_be_float(row + 72 + 4 + 3 * 4), 34.25f) << "aircraft 3's latitude";
  EXPECT_FALSE(peer_.has_waiting());
}

TEST_F(DataUdpTest, DatagramsFollowTheRateAndTheDestinationSwitch) {
  mnw.Binet[3] = 1;
  NET_re_init();
  // Rate 10 with frames of 0.02 s: the first frame, then every fifth.
  EXPECT_EQ(frames(11), (std::vector<int>{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}));
  net.data_rate = 0.0f;  // held to one a second
  WORLD_reset_state();
  const std::vector<int> slow = frames(100);
  int sent = 0;
  for (int n : slow) sent += n;
  // 100 frames of 0.02 s span 2 s. After the reset the first frame sends, frame 51 follows a
  // second later, and the third would fall on frame 101, just past the end.
  EXPECT_EQ(sent, 2);
  net.use_ip[19] = 0;
  for (int n : frames(20)) EXPECT_EQ(n, 0) << "destination 19 off: nothing built";
}

TEST_F(DataUdpTest, MoreThanSeventySevenSetsGoInTwoDatagramsOfOneFrame) {
  for (int set = 0; set < 78; ++set) mnw.Binet[set] = 1;
  NET_re_init();
  mnw.real_time += mnw.prd_FM;
  WORLD_data_output(WORLD_state(), false, in_out_dat);
  udp_bytes a, b;
  ASSERT_TRUE(peer_.receive_one(&a));
  ASSERT_TRUE(peer_.receive_one(&b));
  // 77 rows fill the first datagram with 5 + 2772 = 2777 bytes; the 78th travels in a second one
  // with its own header, 41 bytes in all.
  EXPECT_EQ(a.size(), 5u + 77u * 36u);
  EXPECT_EQ(b.size(), 5u + 36u);
  // The last row of the first datagram is set 76 and the second starts with set 77, so the split
  // neither drops nor repeats a set.
  EXPECT_EQ(read_be32(a.data() + 5 + 76 * 36), 76u);
  EXPECT_EQ(read_be32(b.data() + 5), 77u);
}

}  // namespace
