/*
 * Runs the built game as a child process through the shell and judges it from outside, by its exit
 * status, its two output streams and its trace file. lollylab() starts the process on a test's
 * temporary folder, waits for it and gathers what it left there into an Outcome, which the tests
 * compare or search. A test that wants a trace must itself pass --trace with trace.jsonl in that
 * same folder, since this is the file read back.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include "tests/runner/TraceLines.h"
#include "tests/support/TestPictures.h"

namespace {

// A file that cannot be opened reads as an empty string, so a run without --trace has an empty
// trace.
std::string readAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

struct Outcome {
  // The raw status from std::system, not the exit code: zero is a normal exit with 0, other values
  // have to be taken apart with WIFEXITED and WEXITSTATUS.
  int status = 0;
  std::string out;
  std::string err;
  std::string trace;
};

// The real game with the monkey, headless, in its own data folder.
Outcome lollylab(const testsupport::TempFolder& data, const std::string& args) {
  std::string command = std::string(LOLLYLAB_EXE) + " --data " + data.path() + " --assets " +
                        LOLLY_ASSET_DIR + " " + args + " >" + data.file("out.txt") + " 2>" +
                        data.file("err.txt");
  Outcome run;
  run.status = std::system(command.c_str());
  run.out = readAll(data.file("out.txt"));
  run.err = readAll(data.file("err.txt"));
  run.trace = readAll(data.file("trace.jsonl"));
  return run;
}

// The same seed plays the same events and the game answers them the same way, line for line;
// another seed plays others. Every line has its agreed shape, one "monkey" line an event.
TEST(MonkeyRun, TheSameSeedGivesTheSameTrace) {
  testsupport::TempFolder first, second, other;
  std::string args = "--monkey 400 --seed 12 --trace ";
  Outcome a = lollylab(first, args + first.file("trace.jsonl"));
  Outcome b = lollylab(second, args + second.file("trace.jsonl"));
  Outcome c = lollylab(other, "--monkey 400 --seed 13 --trace " + other.file("trace.jsonl"));
  ASSERT_EQ(a.status, 0) << a.out << a.err;
  ASSERT_EQ(b.status, 0) << b.out << b.err;
  ASSERT_EQ(c.status, 0) << c.out << c.err;
  // All but the memory, which the system decides.
  auto played = [](std::string line) {
    // Cuts from the space before the field up to the space after it, so "stalls=0
    // peak_rss_mb=123.5 errors=0" becomes "stalls=0 errors=0". The search for the end starts at at
    // + 1 to step over the leading space.
    size_t at = line.find(" peak_rss_mb=");
    if (at != std::string::npos) line.erase(at, line.find(' ', at + 1) - at);
    return line;
  };
  EXPECT_EQ(played(a.out), played(b.out));
  EXPECT_NE(a.trace, c.trace);
  // Compares line by line so that a failure names the first differing line. Leaving the loop
  // without one means that one trace is the beginning of the other.
  if (a.trace != b.trace) {
    std::istringstream la(a.trace), lb(b.trace);
    std::string x, y;
    for (int line = 1; std::getline(la, x) && std::getline(lb, y); ++line)
      ASSERT_EQ(x, y) << "first difference on line " << line;
    FAIL() << "the traces differ in length";
  }

  std::istringstream lines(a.trace);
  std::string line;
  double lastT = -1;
  int events = 0;
  std::set<std::string> ops;
  while (std::getline(lines, line)) {
    // The shape check runs on every line, whatever its kind; only the monkey's lines go on to be
    // counted.
    if (tracelines::checkLine(line, lastT) != "monkey") continue;
    ++events;
    tracelines::Flat f;
    std::vector<std::string> order;
    tracelines::parseFlat(line, f, order);
    EXPECT_EQ(f["event"], std::to_string(events)) << line;
    ops.insert(f["op"]);
  }
  EXPECT_EQ(events, 400);
  EXPECT_GE(ops.size(), 8u) << "the monkey plays every kind of gesture";
  EXPECT_EQ(a.out.rfind("monkey: events=400/400 seed=12 ", 0), 0u) << a.out;
  EXPECT_NE(a.out.find(" result=ok"), std::string::npos) << a.out;
  EXPECT_EQ(a.err.find("Entered in"), std::string::npos)
      << "the game's log goes to the trace alone";
}

// From a screen given by --start the monkey leaves by the game's buttons.
TEST(MonkeyRun, LeavesTheStartScreenByItsButtons) {
  testsupport::TempFolder data;
  Outcome r = lollylab(
      data, "--monkey 300 --seed 3 --start SelectStick --trace " + data.file("trace.jsonl"));
  ASSERT_EQ(r.status, 0) << r.out << r.err;
  const std::string running = "\"op\":\"running\",\"name\":\"";
  size_t first = r.trace.find(running);
  ASSERT_NE(first, std::string::npos);
  // The 12 characters are the 11 of the name and its closing quote, which rules out a longer name
  // with the same beginning.
  EXPECT_EQ(r.trace.compare(first + running.size(), 12, "SelectStick\""), 0);
  // Next brings in the fridge, back the pouring: a stick's own button only picks it.
  const std::string replace = "\"op\":\"replace\",\"to\":\"";
  size_t at = r.trace.find(replace);
  ASSERT_NE(at, std::string::npos) << "the monkey never left the stick choice";
  at += replace.size();
  std::string to = r.trace.substr(at, r.trace.find('"', at) - at);
  EXPECT_TRUE(to == "FreezingScreen" || to == "PouringScene") << to;
  EXPECT_NE(r.out.find(" screens="), std::string::npos) << r.out;
  EXPECT_EQ(r.out.find("SelectStick:0"), std::string::npos) << r.out;
}

TEST(MonkeyRun, OptionsThatDoNotFitAreRefused) {
  // The last --seed case is all digits but exceeds 18446744073709551615, the largest 64-bit value,
  // so overflow is refused just like the hexadecimal form.
  struct Case {
    const char* args;
    const char* message;
  } cases[] = {
      {"--monkey 0", "--monkey needs a number of events from 1 to 1000000000, not \"0\""},
      {"--monkey -5", "--monkey needs a number of events from 1 to 1000000000, not \"-5\""},
      {"--monkey 10x", "--monkey needs a number of events from 1 to 1000000000, not \"10x\""},
      {"--monkey 5 --seed 0x10", "--seed needs a whole number"},
      {"--monkey 5 --seed 99999999999999999999", "--seed needs a whole number"},
      {"--seed 4", "--seed needs --monkey N"},
      {"--monkey 5 --script x.txt", "--monkey plays its own events and cannot replay --script"},
      {"--monkey 5 --seconds 3", "--monkey runs until its events are done and takes no --seconds"},
      {"--monkey", "--monkey needs a value"},
  };
  for (const Case& c : cases) {
    testsupport::TempFolder data;
    Outcome r = lollylab(data, c.args);
    // WEXITSTATUS has a meaning only after a normal exit, hence the order. A refusal ends with 2
    // and prints no summary line.
    EXPECT_TRUE(WIFEXITED(r.status) && WEXITSTATUS(r.status) == 2) << c.args;
    EXPECT_NE(r.err.find(c.message), std::string::npos) << c.args << ": " << r.err;
    EXPECT_EQ(r.out.find("monkey:"), std::string::npos) << c.args;
  }
}

}  // namespace
