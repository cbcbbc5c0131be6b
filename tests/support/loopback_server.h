// An HTTP server on 127.0.0.1 that answers one canned response, stepped by pump() between the
// client's steps so nothing waits. A refusing server is bound but never listens.
#pragma once
#include <cstdint>
#include <string>

#include "platform/net_socket.h"

class loopback_server_class {
 public:
  loopback_server_class(bool listen, std::string response) : response_(std::move(response)) {
    sock_ = PLAT_tcp_loopback(listen, &port_);
  }
  ~loopback_server_class() {
    if (conn_ >= 0) PLAT_tcp_close(conn_);
    if (sock_ >= 0) PLAT_tcp_close(sock_);
  }
  loopback_server_class(const loopback_server_class&) = delete;
  loopback_server_class& operator=(const loopback_server_class&) = delete;

  bool ok() const { return sock_ >= 0; }
  uint16_t port() const { return port_; }
  int connections() const { return connections_; }
  const std::string& request() const { return request_; }

  void pump() {
    if (conn_ < 0) {
      const int c = PLAT_tcp_accept(sock_);
      if (c < 0) return;
      conn_ = c;
      ++connections_;
    }
    char buf[1024];
    int result = 0;
    const long n = PLAT_tcp_recv(conn_, buf, sizeof buf, &result);
    if (n > 0) request_.append(buf, static_cast<size_t>(n));
    const bool asked = request_.find("\r\n\r\n") != std::string::npos;
    if (asked && sent_ < response_.size()) {
      const long k =
          PLAT_tcp_send(conn_, response_.data() + sent_, response_.size() - sent_, &result);
      if (k > 0) sent_ += static_cast<size_t>(k);
    }
    if (asked && sent_ == response_.size() && !shut_) {
      PLAT_tcp_shutdown_send(conn_);
      shut_ = true;
    }
    // Closed only once the client has gone, so no unread byte turns the close into a reset.
    if (shut_ && (n == 0 || (n < 0 && result != PLAT_NET_WOULD_BLOCK))) {
      PLAT_tcp_close(conn_);
      conn_ = -1;
    }
  }

 private:
  int sock_ = -1;
  int conn_ = -1;
  uint16_t port_ = 0;
  int connections_ = 0;
  std::string response_;
  std::string request_;
  size_t sent_ = 0;
  bool shut_ = false;
};

// A response with the code and body, closing the connection after it.
inline std::string loopback_http_response(int code, const std::string& body) {
  return "HTTP/1.1 " + std::to_string(code) +
         " Whatever\r\nContent-Length: " + std::to_string(body.size()) +
         "\r\nConnection: close\r\n\r\n" + body;
}
