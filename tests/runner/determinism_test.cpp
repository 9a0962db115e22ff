#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "tests/support/TestPictures.h"

namespace {

std::string readAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

std::string replay(const testsupport::TempFolder& data, const std::string& script) {
  std::string command = std::string(LOLLYLAB_EXE) + " --headless --data " + data.path() +
                        " --assets " + LOLLY_ASSET_DIR + " --trace " + data.file("trace.jsonl") +
                        " --script " + script + " 2>" + data.file("stderr.txt");
  EXPECT_EQ(std::system(command.c_str()), 0) << readAll(data.file("stderr.txt"));
  return readAll(data.file("trace.jsonl"));
}

// A replayed round gives the same trace, line for line, every time: the clock is simulated, the
// particles seeded and the ad networks' worker thread handed over to on fixed frames.
TEST(Determinism, TheSameRoundReplaysToTheSameTrace) {
  std::string script = std::string(LOLLY_SOURCE_DIR) + "/tests/mixing/mixing_round.txt";
  testsupport::TempFolder first, second;
  std::string a = replay(first, script);
  std::string b = replay(second, script);
  ASSERT_GT(a.size(), 1000u);
  EXPECT_NE(a.find("\"to\":\"Grinding\""), std::string::npos);
  if (a == b) return;
  std::istringstream la(a), lb(b);
  std::string x, y;
  for (int line = 1; std::getline(la, x) && std::getline(lb, y); ++line)
    ASSERT_EQ(x, y) << "first difference on line " << line;
  FAIL() << "the traces differ in length";
}

}  // namespace
