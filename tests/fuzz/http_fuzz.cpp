// The HTTP client's response handling: the input is what a server on 127.0.0.1 answers, sent
// as it is and followed by the server's close. The parsing is reachable only through the socket,
// so each input is one real loopback connection, once with the body kept in memory and once
// saved to a file. A download never alerts, the transfer always ends, and what the client
// reports stays inside its limits.
#include <cstdint>
#include <cstdlib>
#include <map>
#include <string>

#include "core/program.h"
#include "io/http_client.h"
#include "tests/fuzz/fuzz_support.h"
#include "tests/support/loopback_server.h"

int app_program = PROG_AVIORNA;

namespace {

// Steps of the client and the server; a response this small never needs more.
constexpr long kMaxSteps = 200000;

void fetch(const std::string& response, const char* dest) {
  loopback_server_class server(true, response);
  if (!server.ok()) std::abort();
  HTTPClient client("127.0.0.1", server.port(), "/version.txt", false, {{"Host", "127.0.0.1"}},
                    nullptr, 0, dest);
  long steps = 0;
  while (!client.IsDone()) {
    if (++steps > kMaxSteps) std::abort();  // a transfer that never ends: a finding
    server.pump();
    client.DoProcessing();
  }
  const int32_t code = client.GetResponseNum();
  if (code < -1 || code > 999) std::abort();
  if (client.GetPayload().size() > static_cast<size_t>(HTTP_BODY_MAX)) std::abort();
  const float percent = client.GetPercentDone();
  if (percent != -1.0f && !(percent >= 0.0f && percent <= 100.0f)) std::abort();
  std::string value;
  client.GetField("Content-Length", &value);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string response(reinterpret_cast<const char*>(data), size);
  fuzz_alerts_class alerts(false);
  fetch(response, nullptr);
  fetch(response, (FUZZ_folder() + "download.txt").c_str());
  if (alerts.count() != 0) std::abort();
  return 0;
}
