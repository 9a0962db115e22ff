/*
 * Feeds text to the script parser and argument lists to the option parser, all in memory, and
 * compares the results field by field. A script yields its good commands and its errors side by
 * side, so one bad line does not cost the rest. Options yield the values and a single error text,
 * which is empty on success.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "runner/Options.h"
#include "runner/Script.h"

using runner::ScriptCommand;
using Kind = runner::ScriptCommand::Kind;

namespace {

TEST(Script, ReadsEveryCommand) {
  auto script = runner::parseScript(
      "# a round\n"
      "0.5 down 10 20\n"
      "0.6 move 11 21   # comment after\n"
      "0.7 up 12 22\n"
      "0.8 cancel 1 2\n"
      "1 tap 310.5 190\n"
      "2 drag 100 100 300 400 0.5\n"
      "3 tap-picture MM_play_btn.png\n"
      "3.5 tap-picture SF_flavour3.png 2\n"
      "4 background\n"
      "5 foreground\n"
      "6 screenshot title.png\n"
      "6 dump title.json\n"
      "\n"
      "7 quit\n");
  // The message reads errors[0] only when the assertion fails, that is, when there is one to read.
  ASSERT_TRUE(script.errors.empty()) << script.errors[0].text;
  std::vector<Kind> kinds;
  for (auto& c : script.commands) kinds.push_back(c.kind);
  EXPECT_EQ(kinds,
            (std::vector<Kind>{Kind::Down, Kind::Move, Kind::Up, Kind::Cancel, Kind::Tap,
                               Kind::Drag, Kind::TapPicture, Kind::TapPicture, Kind::Background,
                               Kind::Foreground, Kind::Screenshot, Kind::Dump, Kind::Quit}));
  const ScriptCommand& drag = script.commands[5];
  EXPECT_EQ(drag.x2, 300);
  EXPECT_EQ(drag.y2, 400);
  EXPECT_DOUBLE_EQ(drag.seconds, 0.5);
  EXPECT_EQ(script.commands[4].x1, 310.5f);
  EXPECT_EQ(script.commands[6].argument, "MM_play_btn.png");
  // With no number given, the first match is meant.
  EXPECT_EQ(script.commands[6].index, 1);
  EXPECT_EQ(script.commands[7].index, 2);
  EXPECT_EQ(script.commands[10].argument, "title.png");
  EXPECT_EQ(script.commands[12].line, 15);
}

TEST(Script, BadLinesAreReportedWithTheirNumberAndTheRestIsKept) {
  auto script = runner::parseScript(
      "1 tap 10 20\n"
      "soon tap 1 2\n"
      "2 jump 1 2\n"
      "3 tap 1\n"
      "4 drag 1 2 3 4\n"
      "5 tap-picture\n"
      "6 screenshot ../outside.png\n"
      "7 screenshot /etc/x.png\n"
      "8 tap 1 2 3\n"
      "9 tap-picture X.png 0\n"
      "-1 tap 1 2\n"
      "10 tap nan 2\n"
      "11 quit\n");
  std::vector<int> badLines;
  for (auto& e : script.errors) badLines.push_back(e.line);
  EXPECT_EQ(badLines, (std::vector<int>{2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}));
  ASSERT_EQ(script.commands.size(), 2u);
  EXPECT_EQ(script.commands[1].kind, Kind::Quit);
  EXPECT_NE(script.errors[1].text.find("line 3"), std::string::npos);
  EXPECT_NE(script.errors[1].text.find("jump"), std::string::npos);
}

TEST(Script, CommandsRunInTimeOrderTiesInLineOrder) {
  // The two commands at time 2 have to stay in the order written: down moves to the front, then
  // come up and quit.
  auto script = runner::parseScript("2 up 1 1\n1 down 1 1\n2 quit\n");
  ASSERT_EQ(script.commands.size(), 3u);
  EXPECT_EQ(script.commands[0].kind, Kind::Down);
  EXPECT_EQ(script.commands[1].kind, Kind::Up);
  EXPECT_EQ(script.commands[2].kind, Kind::Quit);
}

TEST(Options, ReadsTheCommandLine) {
  auto parsed = runner::parseOptions({"--headless", "--data", "/tmp/d", "--start", "PouringScene",
                                      "--session", "flavour=2,shape=3,stick=5,theme=4", "--store",
                                      "isSecondTimePlay=true,photono=2", "--seconds", "12.5",
                                      "--stats", "--trace", "t.jsonl", "--script", "s.txt"});
  ASSERT_TRUE(parsed.error.empty()) << parsed.error;
  const auto& o = parsed.options;
  EXPECT_TRUE(o.headless);
  EXPECT_TRUE(o.stats);
  EXPECT_EQ(o.dataDir, "/tmp/d");
  EXPECT_EQ(o.start, "PouringScene");
  // Session values arrive as integers, while the store values below stay text, even true and 2.
  // Both keep the order of the command line.
  EXPECT_EQ(o.session, (std::vector<std::pair<std::string, int>>{
                           {"flavour", 2}, {"shape", 3}, {"stick", 5}, {"theme", 4}}));
  EXPECT_EQ(o.store, (std::vector<std::pair<std::string, std::string>>{{"isSecondTimePlay", "true"},
                                                                       {"photono", "2"}}));
  ASSERT_TRUE(o.seconds.has_value());
  EXPECT_DOUBLE_EQ(*o.seconds, 12.5);
  EXPECT_EQ(o.trace, "t.jsonl");
  EXPECT_EQ(o.script, "s.txt");
}

TEST(Options, RefusesWhatItCannotRead) {
  // The first entry names its type because the list's element type cannot be deduced from bare
  // braces.
  for (std::vector<std::string> args : {std::vector<std::string>{"--seconds", "abc"},
                                        {"--seconds"},
                                        {"--session", "flavour"},
                                        {"--session", "flavour=x"},
                                        {"--store", "=1"},
                                        {"--frobnicate"}}) {
    EXPECT_FALSE(runner::parseOptions(args).error.empty()) << args[0];
  }
}

TEST(Options, TheLogTakesAFileOnlyWhenOneFollows) {
  // What follows --log here is another option, so it is read as one and not taken as the file
  // name.
  auto bare = runner::parseOptions({"--log", "--headless", "--strict", "--keep-data"});
  ASSERT_TRUE(bare.error.empty()) << bare.error;
  EXPECT_TRUE(bare.options.log);
  EXPECT_TRUE(bare.options.logFile.empty());
  EXPECT_TRUE(bare.options.headless);
  EXPECT_TRUE(bare.options.strict);
  EXPECT_TRUE(bare.options.keepData);
  auto filed = runner::parseOptions({"--headless", "--log", "game.log", "--version"});
  ASSERT_TRUE(filed.error.empty()) << filed.error;
  EXPECT_EQ(filed.options.logFile, "game.log");
  EXPECT_TRUE(filed.options.version);
  auto last = runner::parseOptions({"--log"});
  EXPECT_TRUE(last.options.log && last.options.logFile.empty());
}

TEST(Options, AMistypedOptionIsNamedWithTheOneMeant) {
  // One missing letter is close enough for a suggestion, and so is a difference in case alone,
  // while --frobnicate resembles no option and gets none.
  EXPECT_EQ(runner::parseOptions({"--sesion", "flavour=2"}).error,
            "unknown option --sesion (did you mean --session?)");
  EXPECT_EQ(runner::parseOptions({"--HEADLESS"}).error,
            "unknown option --HEADLESS (did you mean --headless?)");
  EXPECT_EQ(runner::parseOptions({"--frobnicate"}).error, "unknown option --frobnicate");
}

}  // namespace
