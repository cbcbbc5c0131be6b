// The HTTP client's response handling: the input is what a server answers, handed to the client
// as the socket's reads would deliver it (HTTPClient::FromReceived), once with the body kept in
// memory and the server's close after it, once with the connection broken instead, and once
// saved to a file. A download never alerts, the transfer always ends, and what the client
// reports stays inside its limits.
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

#include "core/program.h"
#include "io/http_client.h"
#include "tests/fuzz/fuzz_support.h"

int app_program = PROG_AVIORNA;

namespace {

void fetch(const std::string& response, bool peer_released, const char* dest) {
  const std::unique_ptr<HTTPClient> client =
      HTTPClient::FromReceived(response, peer_released, dest);
  if (!client->IsDone()) std::abort();  // a transfer that never ends: a finding
  const int32_t code = client->GetResponseNum();
  if (code < -1 || code > 999) std::abort();
  if (client->GetPayload().size() > static_cast<size_t>(HTTP_BODY_MAX)) std::abort();
  const float percent = client->GetPercentDone();
  if (percent != -1.0f && !(percent >= 0.0f && percent <= 100.0f)) std::abort();
  std::string value;
  client->GetField("Content-Length", &value);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::string dest = FUZZ_folder() + "download.txt";
  const std::string response(reinterpret_cast<const char*>(data), size);
  fuzz_alerts_class alerts(false);
  fetch(response, true, nullptr);
  fetch(response, false, nullptr);
  fetch(response, true, dest.c_str());
  if (alerts.count() != 0) std::abort();
  return 0;
}
