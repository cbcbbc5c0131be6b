/*
 * Picks the flight rows out of a logbook's text, those whose first word is 2, and checks their
 * words by position, so header and other lines do not count as flights.
 */
#include "tests/support/logbook_file.h"

#include <gtest/gtest.h>

#include <sstream>

#include "tests/support/test_support.h"

std::vector<std::vector<std::string>> TEST_logbook_entries(const std::string& text) {
  std::vector<std::vector<std::string>> out;
  std::istringstream lines(text);
  for (std::string line; std::getline(lines, line);) {
    std::istringstream words(line);
    std::vector<std::string> w;
    for (std::string word; words >> word;) w.push_back(word);
    if (!w.empty() && w[0] == "2") out.push_back(w);
  }
  return out;
}

void TEST_expect_trainer_flights_from_ksbd(const std::string& path, size_t flights) {
  const std::string text = TEST_read_file(path);
  const std::vector<std::vector<std::string>> entries = TEST_logbook_entries(text);
  ASSERT_EQ(entries.size(), flights) << text;
  for (const std::vector<std::string>& w : entries) {
    // An ASSERT, since a shorter row would make the reads of w[9] and w[10] below run past its
    // end.
    ASSERT_GE(w.size(), 11u) << text;
    EXPECT_EQ(w[2], "KSBD") << text;
    EXPECT_EQ(w[9], entries[0][9]) << text;
    EXPECT_NE(w[9], "-") << text;
    EXPECT_EQ(w[10], "Trainer") << text;
  }
}
