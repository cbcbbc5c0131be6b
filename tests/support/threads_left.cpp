/*
 * Lists the process's threads from /proc/self/task and polls that list until only threads from an
 * earlier snapshot remain. Snapshot and later check must come from the same thread, since the
 * caller is left out of each list.
 */
#include "tests/support/threads_left.h"

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

std::vector<std::string> TEST_other_threads() {
  std::vector<std::string> found;
  // The kernel's thread id, unlike a pthread_t, matches the folder names under task.
  const std::string self = std::to_string(gettid());
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator("/proc/self/task", ec)) {
    const std::string id = entry.path().filename().string();
    if (id == self) continue;
    std::string name;
    std::ifstream comm(entry.path() / "comm");
    std::getline(comm, name);
    // A thread can end between the listing and the read of its comm, which leaves the name empty.
    found.push_back((name.empty() ? "thread" : name) + " (" + id + ")");
  }
  return found;
}

std::vector<std::string> TEST_threads_left_beyond(const std::vector<std::string>& known) {
  auto unknown = [&known] {
    std::vector<std::string> left = TEST_other_threads();
    // Whole "name (id)" strings are compared, so a known thread that renames itself counts as
    // left.
    left.erase(std::remove_if(left.begin(), left.end(),
                              [&known](const std::string& t) {
                                return std::find(known.begin(), known.end(), t) != known.end();
                              }),
               left.end());
    return left;
  };
  // The kernel takes a moment to finish a thread after its joiner has gone on.
  const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  std::vector<std::string> left = unknown();
  while (!left.empty() && std::chrono::steady_clock::now() < limit) {
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
    left = unknown();
  }
  return left;
}

std::string TEST_thread_list(const std::vector<std::string>& threads) {
  std::string names;
  for (const std::string& t : threads) names += (names.empty() ? "" : ", ") + t;
  return names;
}
