// The version download behind the about box: one non-blocking HTTP GET of "/version.txt" into the
// preferences folder, advanced one step per frame, read as a program text file once it is in.
//
// Whatever arrives over plain HTTP is outside input: the file is opened without the version
// alert and read without the fatal scanners, so a damaged or foreign answer only means "could
// not connect". Success is a response from 200 to 299.
#include "io/version_check.h"

#include <iostream>
#include <map>
#include <memory>

#include "core/file_io.h"
#include "core/hl_consts.h"
#include "core/hl_types.h"
#include "core/program.h"
#include "core/scan.h"
#include "io/http_client.h"
#include "io/kvnt_socket.h"
#include "io/version_check_internal.h"
#include "shell/about_text.h"

namespace {

// Where the download goes, below app_path.
const char* const VERSION_FILE = "Resources:Preferences:version.txt";
// The downloaded file is a program text file of this version.
const int VERSION_FILE_VERSION = 1;

int inited = 0;
int download_in_proc = 0;
int version_found = 0;
std::unique_ptr<HTTPClient> download_object;
std::string path;

std::string server_host;  // empty: the project's server
int server_port = ABOUT_VERSION_PORT;

std::ostream& error_log() {
  if (xer.is_open()) return xer;
  return std::cerr;
}

void start_download() {
  path = app_path + VERSION_FILE;
  inited = 1;
  download_in_proc = 1;
  if (!g_SOC_inited) {
    KVNTSocket::StartupNetworking(g_OT_inited == 0);
    g_OT_inited = 1;
    g_SOC_inited = 1;
  }
  const std::string host = server_host.empty() ? ABOUT_VERSION_SERVER : server_host;
  const std::map<std::string, std::string> fields{{"Host", host}};
  std::string dest = path;
  set_dir_chars(&dest);
  download_object =
      std::make_unique<HTTPClient>(host.c_str(), static_cast<uint16_t>(server_port),
                                   ABOUT_VERSION_URL, false, fields, nullptr, 0, dest.c_str());
}

// Line 3 of the downloaded file, when the file has a good header of version 1 and the line is
// not empty.
bool read_version_file(std::string* version) {
  if (!inf_open(path, FTYPE_ANY, VERSION_FILE_VERSION, 0)) {
    inf[inf_use].close();
    return false;
  }
  char line[TEXT_MAX] = {};
  str_scan(inf[inf_use], 0, line, TEXT_MAX, 0);
  inf[inf_use].close();
  if (line[0] == '\0') return false;
  *version = line;
  return true;
}

void finish_download(std::string* version_str_net) {
  download_in_proc = 0;
  if (download_object->GetStatus() == httpstatus_Error) {
    download_object.reset();
    return;
  }
  const int response = download_object->GetResponseNum();
  // The client closes the file when it goes, so read only after that.
  download_object.reset();
  if (response >= 200 && response <= 299) {
    if (read_version_file(version_str_net)) version_found = 1;
  } else {
    error_log() << "Could not connect to net, responseNum=" << response << "\n";
    error_log().flush();
  }
}

}  // namespace

int version_check(std::string* version_str_net) {
  if (!is_sim()) return version_found;
  if (!inited) start_download();
  if (download_in_proc && download_object) {
    download_object->DoProcessing();
    if (download_object->IsDone()) finish_download(version_str_net);
  }
  return version_found;
}

void version_check_set_server(const std::string& host, int port) {
  server_host = host;
  server_port = host.empty() ? ABOUT_VERSION_PORT : port;
}

bool version_check_pending() { return download_in_proc != 0; }

void version_check_reset() {
  download_object.reset();
  inited = 0;
  download_in_proc = 0;
  version_found = 0;
  path.clear();
}
