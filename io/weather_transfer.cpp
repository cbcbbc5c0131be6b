// The weather download's transfer over the HTTP client.
#include "io/weather_transfer.h"

#include <map>
#include <new>

#include "core/hl_types.h"
#include "flightmodel/world/weather_download.h"
#include "io/http_client.h"
#include "io/kvnt_socket.h"

// RWX_transfer_state hands the client's status on as a bare int, so these values must match or the
// receiver would misread a finished or failed transfer.
static_assert(RWX_STATUS_DONE == httpstatus_Done && RWX_STATUS_ERROR == httpstatus_Error,
              "the weather stage reads the client's status codes");

HTTPClient* RWX_transfer_start(const std::string& host, int port, const std::string& target,
                               const std::string& dest_path) {
  // The port is narrowed to 16 bits below, where 65616 would wrap to 80.
  if (port < 1 || port > 65535) return nullptr;
  // Both flags outlive this transfer, so a second start skips the socket startup.
  if (!g_SOC_inited) {
    KVNTSocket::StartupNetworking(g_OT_inited == 0);
    g_OT_inited = 1;
    g_SOC_inited = 1;
  }
  const std::map<std::string, std::string> fields{{"Host", host}};
  // A failed allocation gives null, which the step, state and delete calls accept.
  return new (std::nothrow) HTTPClient(host.c_str(), static_cast<uint16_t>(port), target.c_str(),
                                       false, fields, nullptr, 0, dest_path.c_str());
}

void RWX_transfer_step(HTTPClient* t) {
  if (t) t->DoProcessing();
}

void RWX_transfer_state(HTTPClient* t, int* status, int* response, float* percent) {
  int s = 0, r = 0;
  float p = 0.0f;
  if (t) {
    s = t->GetStatus();
    r = t->GetResponseNum();
    p = t->GetPercentDone();
  }
  if (status) *status = s;
  if (response) *response = r;
  if (percent) *percent = p;
}

void RWX_transfer_delete(HTTPClient* t) { delete t; }
