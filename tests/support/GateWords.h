// Reads back the grown-up gate's number from its words ("four hundred and seventy-two" is 472),
// as a grown-up would, so that tests can answer the gate without being told the answer.
#pragma once

#include <map>
#include <sstream>
#include <string>

namespace testsupport {

// -1 when a word is not part of a number.
inline int numberFromWords(const std::string& words) {
  static const std::map<std::string, int> values = {
      {"one", 1},      {"two", 2},        {"three", 3},     {"four", 4},      {"five", 5},
      {"six", 6},      {"seven", 7},      {"eight", 8},     {"nine", 9},      {"ten", 10},
      {"eleven", 11},  {"twelve", 12},    {"thirteen", 13}, {"fourteen", 14}, {"fifteen", 15},
      {"sixteen", 16}, {"seventeen", 17}, {"eighteen", 18}, {"nineteen", 19}, {"twenty", 20},
      {"thirty", 30},  {"forty", 40},     {"fifty", 50},    {"sixty", 60},    {"seventy", 70},
      {"eighty", 80},  {"ninety", 90}};
  std::string spaced = words;
  for (char& c : spaced)
    if (c == '-') c = ' ';
  std::istringstream in(spaced);
  std::string word;
  int total = 0;
  while (in >> word) {
    if (word == "and") continue;
    if (word == "hundred") {
      total *= 100;
      continue;
    }
    auto it = values.find(word);
    if (it == values.end()) return -1;
    total += it->second;
  }
  return total;
}

}  // namespace testsupport
