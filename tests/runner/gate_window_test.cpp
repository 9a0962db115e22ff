#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include "ads/ParentalGate.h"
#include "tests/backends/XvfbServer.h"
#include "tests/runner/TraceLines.h"
#include "tests/support/GateWords.h"
#include "tests/support/TestPictures.h"

namespace {

std::string readAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// Where the gate's keypad puts each key, in design units.
std::string key(char digit) {
  if (digit == '0') return "310.5 297";
  int d = digit - '1';
  return std::to_string(194.5 + (d % 3) * 116) + " " + std::to_string(555 - (d / 3) * 86);
}

// The number the first gate of a launch asks for, read from its words as a grown-up would.
std::string firstGateNumber() {
  ads::ParentalGate gate(nullptr);
  gate.ask(ads::GateFor::Rate, nullptr);
  return std::to_string(testsupport::numberFromWords(gate.question()->words));
}

// The real game in a window under Xvfb: the title's rate button, "Rate now" in the prompt, then
// the gate's keypad. Right digits rate (the listener's line follows the gate's); wrong ones keep
// the player in the game. Both outcomes are one gate line in the trace.
TEST(GateInAWindow, ThePassAndFailPathsOfTheGateInTheTrace) {
  testsupport::XvfbServer xvfb;
  if (!xvfb.running()) GTEST_SKIP() << "cannot start Xvfb";
  std::string right = firstGateNumber();
  ASSERT_EQ(right.size(), 3u);
  std::string wrong = right;
  wrong[0] = wrong[0] == '9' ? '1' : static_cast<char>(wrong[0] + 1);

  for (bool pass : {true, false}) {
    SCOPED_TRACE(pass ? "right number" : "wrong number");
    testsupport::TempFolder data;
    std::string digits = pass ? right : wrong;
    std::ofstream(data.file("rate.txt")) << "4.0 tap 471 232\n"
                                            "4.5 screenshot prompt.png\n"
                                            "4.6 tap 310 500\n"
                                            "5.0 screenshot gate.png\n"
                                            "5.2 tap "
                                         << key(digits[0])
                                         << "\n"
                                            "5.4 tap "
                                         << key(digits[1])
                                         << "\n"
                                            "5.6 tap "
                                         << key(digits[2])
                                         << "\n"
                                            "6.0 screenshot after.png\n"
                                            "6.5 quit\n";
    // The window system's libraries are unloaded at exit with what they keep for the process,
    // which the leak checker can then no longer name or tell apart from a leak; the game's own
    // code is checked for leaks in-process by the gate's other tests.
    std::string command =
        std::string("SDL_AUDIODRIVER=dummy ASAN_OPTIONS=\"${ASAN_OPTIONS}:detect_leaks=0\" ") +
        LOLLYLAB_EXE + " --assets " + LOLLY_ASSET_DIR + " --data " + data.path() + " --script " +
        data.file("rate.txt") + " --trace " + data.file("trace.jsonl") + " --strict 2>" +
        data.file("stderr.txt");
    ASSERT_EQ(std::system(command.c_str()), 0) << readAll(data.file("stderr.txt"));

    std::istringstream trace(readAll(data.file("trace.jsonl")));
    std::string line;
    double lastT = -1;
    int gateLines = 0, rated = 0, ratedAfterGate = 0;
    bool gateSeen = false;
    while (std::getline(trace, line)) {
      std::string kind = tracelines::checkLine(line, lastT);
      if (kind == "gate") {
        ++gateLines;
        gateSeen = true;
        EXPECT_EQ(line.substr(line.find("\"kind\"")),
                  std::string("\"kind\":\"gate\",\"for\":\"rate\",\"passed\":") +
                      (pass ? "true}" : "false}"));
      }
      if (line.find("\"text\":\"Entered in onRate\"") != std::string::npos) {
        ++rated;
        ratedAfterGate += gateSeen;
      }
    }
    EXPECT_EQ(gateLines, 1);
    EXPECT_EQ(rated, pass ? 1 : 0);
    EXPECT_EQ(ratedAfterGate, rated) << "rated only once the gate was passed";
    for (const char* shot : {"prompt.png", "gate.png", "after.png"})
      EXPECT_TRUE(std::filesystem::exists(data.file(shot))) << shot;
    if (const char* keep = std::getenv("LOLLY_KEEP_SHOTS"); keep && pass)
      for (const char* shot : {"prompt.png", "gate.png", "after.png"})
        std::filesystem::copy_file(data.file(shot), std::string(keep) + "/window-" + shot,
                                   std::filesystem::copy_options::overwrite_existing);
  }
}

}  // namespace
