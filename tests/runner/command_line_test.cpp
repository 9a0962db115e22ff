/*
 * Runs the built executable through the shell and judges it from outside, by its exit status, its
 * two output streams and the files it leaves behind. Each test owns a temporary folder, and
 * lollylab() sends both streams to files there and reads them back into a Result before the next
 * run overwrites them. Checks on text are plain substring searches, while the traces of refused
 * inputs are also read line by line through tracelines::checkLine. In these tests status 2 means a
 * refused input and status 1 a run that could not start or failed under --strict.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/runner/TraceLines.h"
#include "tests/support/TestPictures.h"

namespace fs = std::filesystem;

namespace {

// A file that is missing or cannot be opened gives empty text, so an absent trace shows up as a
// failed search in the caller, not as an error here.
std::string readAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// The status stays -1 when the shell did not exit normally, a value that no expected status
// equals.
struct Result {
  int status = -1;
  std::string out, err;
};

// The real executable with these arguments (and, first, these environment settings).
Result lollylab(const testsupport::TempFolder& folder, const std::string& args,
                const std::string& env = "") {
  // The env text goes straight to the env command, so it can hold NAME=value settings or -u NAME
  // to unset one. Nothing is quoted: the shell splits args at spaces, which lets one string carry
  // many arguments but means that no path in it may contain a space or a shell character.
  std::string command = "env " + env + " " + LOLLYLAB_EXE + " " + args + " >" +
                        folder.file("stdout.txt") + " 2>" + folder.file("stderr.txt");
  int raw = std::system(command.c_str());
  Result r;
  // system() returns a wait status, not the exit code, so the code has to be extracted; a failed
  // system() call also ends as -1.
  r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  r.out = readAll(folder.file("stdout.txt"));
  r.err = readAll(folder.file("stderr.txt"));
  return r;
}

// An empty part is found in any text, so callers must not take a match on one as proof.
bool contains(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

// Every bad input is named on standard error with what to do, and ends the run with status 2
// before anything ran: the trace holds only its error line.
TEST(CommandLine, EveryBadInputIsToldAndNothingRuns) {
  testsupport::TempFolder folder;
  // The stream is a temporary that closes at the end of the statement, so the text is on disk
  // before the executable looks at it.
  std::ofstream(folder.file("plain-file")) << "not a folder";
  fs::create_directories(folder.file("empty-pack"));
  // A pack with three of its files gone, the rest linked from the built one.
  std::vector<std::string> gone = {"Gfx/Hand.png", "Gfx/SF_flavour3.png", "Sounds/click.mp3"};
  fs::path built = LOLLY_ASSET_DIR;
  for (const auto& entry : fs::recursive_directory_iterator(built)) {
    if (!entry.is_regular_file()) continue;
    // Gives names such as Gfx/Hand.png, the form used both in the list of gone files and for the
    // place inside the thin pack.
    std::string relative = fs::relative(entry.path(), built).string();
    if (std::find(gone.begin(), gone.end(), relative) != gone.end()) continue;
    fs::path link = fs::path(folder.file("thin-pack")) / relative;
    fs::create_directories(link.parent_path());
    // A link's relative target is resolved from the link's own folder, so LOLLY_ASSET_DIR has to
    // be an absolute path for these links to work.
    fs::create_symlink(entry.path(), link);
  }
  const std::string pack = std::string(" --assets ") + LOLLY_ASSET_DIR;

  struct Case {
    std::string args;
    std::vector<std::string> told;  // on standard error
    std::string traced;             // the trace's error line; empty: no trace is written
  };
  // The first three are mistakes in the options themselves and expect no trace; the others are
  // well-formed options with unusable values and must leave an error line. Most numeric cases sit
  // one step outside the range, such as shape=16 for 1 to 15 or letterItem=-1 for 0 to 36, so a
  // limit that moves by one is noticed. Near misses of a name must bring a suggestion, while
  // Nowhere, which resembles no screen, gets the list.
  const std::vector<Case> cases = {
      {"--frobnicate", {"unknown option --frobnicate", "--help"}, ""},
      {"--headless --sesion flavour=2", {"unknown option --sesion (did you mean --session?)"}, ""},
      {"--headless --seconds soon", {"--seconds needs a number of seconds"}, ""},
      {"--headless --start grinding",
       {"--start grinding: no such screen (did you mean Grinding?)", "MainMenu", "SelectStick"},
       "--start: no screen grinding"},
      {"--headless --start Pouring",
       {"--start Pouring: no such screen (did you mean PouringScene?)"},
       "--start: no screen Pouring"},
      {"--headless --start Nowhere",
       {"--start Nowhere: no such screen; the screens are"},
       "--start: no screen Nowhere"},
      {"--headless --session flavour=999",
       {"flavour=999: out of range, flavour is 1 to 16"},
       "--session flavour=999: out of range, flavour is 1 to 16"},
      {"--headless --session flavour=0",
       {"flavour is 1 to 16"},
       "--session flavour=0: out of range, flavour is 1 to 16"},
      {"--headless --session shape=16",
       {"shape is 1 to 15"},
       "--session shape=16: out of range, shape is 1 to 15"},
      {"--headless --session stick=29",
       {"stick is 1 to 28"},
       "--session stick=29: out of range, stick is 1 to 28"},
      {"--headless --session theme=26",
       {"theme is 1 to 25"},
       "--session theme=26: out of range, theme is 1 to 25"},
      {"--headless --session sweetItem=37",
       {"sweetItem is 0 to 36"},
       "--session sweetItem=37: out of range, sweetItem is 0 to 36"},
      {"--headless --session letterItem=-1",
       {"letterItem is 0 to 36"},
       "--session letterItem=-1: out of range, letterItem is 0 to 36"},
      {"--headless --session eatingMode=2",
       {"eatingMode is 0 or 1"},
       "--session eatingMode=2: out of range, eatingMode is 0 or 1"},
      {"--headless --session flavor=3",
       {"--session flavor: no such field (did you mean flavour?)", "theme"},
       "--session: no field flavor"},
      {"--headless --script " + folder.file("no-such-script.txt"),
       {"cannot read it: No such file or directory"},
       "cannot read the script " + folder.file("no-such-script.txt")},
      {"--headless --script " + folder.path(),
       {"cannot read it: it is a folder"},
       "cannot read the script " + folder.path()},
      {"--headless --assets " + folder.file("no-such-pack"),
       {"no such folder"},
       "--assets " + folder.file("no-such-pack") + ": no such folder"},
      {"--headless --assets " + folder.file("thin-pack"),
       {"lacks 3 of the pack's", "Gfx/Hand.png", "Gfx/SF_flavour3.png", "Sounds/click.mp3"},
       "--assets " + folder.file("thin-pack") + ": lacks 3 of the pack's"},
      {"--headless --assets " + folder.file("empty-pack"),
       {"files: Gfx/BackBtn.png", ", ..."},
       "--assets " + folder.file("empty-pack") + ": lacks"},
      {"--headless --store photono=lots",
       {"--store photono: not true, false or a whole number"},
       "--store photono: not true, false or a whole number: lots"},
      {"--headless --store isMut=true",
       {"(did you mean isMute?)"},
       "--store isMut: not a setting the game reads (did you mean isMute?)"},
      {"--headless --data " + folder.file("plain-file"),
       {"cannot keep the data there"},
       "--data " + folder.file("plain-file")},
      {"--headless --log " + folder.file("no/such/folder.log"),
       {"--log", "cannot write it"},
       "--log " + folder.file("no/such/folder.log") + ": cannot write it"},
      {"--headless --drawing-states " + folder.file("no/such/states.txt"),
       {"--drawing-states", "cannot write it"},
       "--drawing-states " + folder.file("no/such/states.txt") + ": cannot write it"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args);
    // A trace left by the previous case could otherwise satisfy this one.
    fs::remove(folder.file("trace.jsonl"));
    std::string args = c.args;
    // Cases that bring their own --assets keep it, since that folder is what they test; the rest
    // get the complete pack, so that nothing but their own mistake is reported.
    if (!contains(args, "--assets") && !c.traced.empty()) args += pack;
    if (!c.traced.empty()) args += " --trace " + folder.file("trace.jsonl");
    Result r = lollylab(folder, args);
    EXPECT_EQ(r.status, 2) << r.err;
    for (const std::string& part : c.told) EXPECT_TRUE(contains(r.err, part)) << r.err;
    EXPECT_TRUE(r.out.empty()) << r.out;
    if (c.traced.empty()) continue;
    // A headless run without --data announces its fresh folder with these words, so their absence
    // shows that the refusal came before that step.
    EXPECT_FALSE(contains(r.err, "data folder")) << "no data folder was made";
    std::istringstream trace(readAll(folder.file("trace.jsonl")));
    std::string line;
    // Starts below zero so that a first line at time 0 passes the check that time never runs
    // backwards.
    double lastT = -1;
    bool found = false;
    int lines = 0;
    while (std::getline(trace, line)) {
      ++lines;
      // A line of another kind, such as a scene or a log line, would mean that the game had
      // started.
      EXPECT_EQ(tracelines::checkLine(line, lastT), "error") << "nothing ran: " << line;
      // One matching line is enough, as a run may report more than one error. With no trace at all
      // the loop does not run and found stays false.
      found = found || contains(line, c.traced);
    }
    EXPECT_TRUE(found) << c.traced;
    EXPECT_GE(lines, 1);
  }
}

TEST(CommandLine, WindowPlayWithNoDisplaySaysHowToRunInstead) {
  testsupport::TempFolder folder;
  // Without --headless this asks for window play, and the -u settings remove the display
  // variables, so the result is the same on a machine that has a display.
  Result r = lollylab(folder, "--seconds 1 --data " + folder.file("data"),
                      "-u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER");
  // Status 1, not 2: the arguments were fine, but the run could not start.
  EXPECT_EQ(r.status, 1);
  EXPECT_TRUE(contains(r.err, "no display")) << r.err;
  EXPECT_TRUE(contains(r.err, "neither DISPLAY nor WAYLAND_DISPLAY is set")) << r.err;
  EXPECT_TRUE(contains(r.err, "--headless")) << r.err;
  EXPECT_TRUE(contains(r.err, "xvfb-run")) << r.err;
}

TEST(CommandLine, HelpDescribesEveryOptionCommandAndScreenAndVersionNamesTheBuild) {
  testsupport::TempFolder folder;
  // Pointing XDG_DATA_HOME into the test's folder makes the data path printed by the help
  // predictable for the check further down.
  Result help = lollylab(folder, "--help", "XDG_DATA_HOME=" + folder.file("xdg"));
  EXPECT_EQ(help.status, 0);
  // The line break and two spaces put before each option tie it to the start of its own help
  // entry; a mention in the middle of another option's text does not count.
  for (const char* option :
       {"--headless", "--data DIR", "--keep-data", "--assets DIR", "--start SCREEN", "--session",
        "--store", "--script FILE", "--trace FILE", "--seconds N", "--strict", "--stats",
        "--log [FILE]", "--help", "--version", "--full-redraw", "--drawing-states FILE"})
    EXPECT_TRUE(contains(help.out, "\n  " + std::string(option))) << option;
  for (const char* command : {"down X Y", "move X Y", "up X Y", "cancel X Y", "tap X Y",
                              "drag X1 Y1 X2 Y2 D", "tap-picture NAME [K]", "background",
                              "foreground", "screenshot FILE.png", "dump FILE.json", "quit"})
    EXPECT_TRUE(contains(help.out, command)) << command;
  for (const char* screen : {"MainMenu", "SelectFlavour", "Grinding", "SelectShape", "PouringScene",
                             "SelectStick", "FreezingScreen"})
    EXPECT_TRUE(contains(help.out, screen)) << screen;
  EXPECT_TRUE(contains(help.out, "flavour 1-16")) << "the session fields with their ranges";
  EXPECT_TRUE(contains(help.out, "Data folder: window play keeps its settings and photos in " +
                                     folder.file("xdg") + "/lollylab"))
      << "with XDG_DATA_HOME set: " << help.out;

  Result version = lollylab(folder, "--version");
  EXPECT_EQ(version.status, 0);
  const std::string prefix = "lollylab ";
  // Searching backwards from position 0 can match only at the very start, which makes this a
  // prefix test. It is fatal because the next line cuts the prefix off by its length.
  ASSERT_EQ(version.out.rfind(prefix, 0), 0u) << version.out;
  std::string number = version.out.substr(prefix.size());
  EXPECT_EQ(number.back(), '\n');
  // The line break has to go before the character check, which accepts nothing but digits and
  // points. A number such as 1.2.3 passes, with its two points.
  number.pop_back();
  EXPECT_EQ(number.find_first_not_of("0123456789."), std::string::npos) << version.out;
  EXPECT_EQ(std::count(number.begin(), number.end(), '.'), 2) << version.out;
}

// A script command that cannot be carried out is told with its line on standard error as well
// as in the trace; --strict makes the run fail for it.
TEST(CommandLine, ScriptCommandsThatCannotBeCarriedOutAreToldAndFailAStrictRun) {
  testsupport::TempFolder folder;
  // The first two commands must fail and the third must succeed, which shows that a failure does
  // not end the script. The last one ends the run.
  std::ofstream(folder.file("round.txt")) << "0.5 tap-picture NoSuchPicture.png\n"
                                             "0.6 dump ../outside.json\n"
                                             "0.7 dump tree.json\n"
                                             "1.0 quit\n";
  std::string args = std::string("--headless --assets ") + LOLLY_ASSET_DIR + " --data " +
                     folder.file("data") + " --script " + folder.file("round.txt") + " --trace " +
                     folder.file("trace.jsonl");
  for (bool strict : {false, true}) {
    SCOPED_TRACE(strict ? "strict" : "lenient");
    Result r = lollylab(folder, args + (strict ? " --strict" : ""));
    // Both runs meet the same two failures, and only --strict turns them into a failing status.
    EXPECT_EQ(r.status, strict ? 1 : 0) << r.err;
    EXPECT_TRUE(contains(r.err, "round.txt: line 1: no visible picture NoSuchPicture.png"))
        << r.err;
    EXPECT_TRUE(contains(r.err, "round.txt: line 2: refused output name \"../outside.json\""))
        << r.err;
    // Compared with strict itself, so the summary must appear in the strict run and must be absent
    // from the lenient one.
    EXPECT_EQ(contains(r.err, "2 script commands could not be carried out"), strict) << r.err;
    std::string trace = readAll(folder.file("trace.jsonl"));
    EXPECT_TRUE(contains(trace, "\"kind\":\"error\",\"text\":\"line 1: no visible picture"));
    EXPECT_TRUE(contains(trace, "\"kind\":\"file\",\"op\":\"saved\",\"path\":\"tree.json\""));
  }
  // Dumps are written to the data folder, which is folder/data here, so the refused
  // ../outside.json would have landed in exactly this place.
  EXPECT_FALSE(fs::exists(folder.file("outside.json")));
}

// Without --data a headless run plays in a fresh folder of its own, named on standard error and
// gone at exit (unless kept): the player's settings and launch count are never touched.
TEST(CommandLine, AHeadlessRunWithoutDataUsesAFreshFolderAndLeavesThePlayersAlone) {
  testsupport::TempFolder folder;
  std::ofstream(folder.file("shot.txt")) << "0.5 dump tree.json\n1.0 quit\n";
  // Neither folder exists yet, so any use of the player's usual places would create one and be
  // seen at the end of the test.
  std::string home = "HOME=" + folder.file("home") + " XDG_DATA_HOME=" + folder.file("xdg");
  std::string args = std::string("--headless --assets ") + LOLLY_ASSET_DIR +
                     " --store isMute=true --script " + folder.file("shot.txt");
  // "lollylab: data folder /tmp/lollylab-data-XXXXXX (...)".
  auto folderNamed = [](const std::string& err) {
    // Takes the text between the mark and the next space: "data folder /tmp/abc (...)" gives
    // /tmp/abc. Without the mark the result is empty, and the caller's check for a leading slash
    // rejects it.
    const std::string mark = "data folder ";
    size_t at = err.find(mark);
    if (at == std::string::npos) return std::string();
    at += mark.size();
    return err.substr(at, err.find(' ', at) - at);
  };
  for (bool keep : {false, true}) {
    SCOPED_TRACE(keep ? "kept" : "removed");
    Result r = lollylab(folder, args + (keep ? " --keep-data" : ""), home);
    EXPECT_EQ(r.status, 0) << r.err;
    std::string used = folderNamed(r.err);
    // Fatal, because the name is used below as a path to look up and, for a kept folder, to delete
    // with everything in it.
    ASSERT_EQ(used.rfind("/", 0), 0u) << r.err;
    // One comparison covers both runs: the folder must still exist with --keep-data and be gone
    // without it.
    EXPECT_EQ(fs::exists(used), keep);
    if (keep) {
      EXPECT_TRUE(fs::exists(fs::path(used) / "tree.json"));
      EXPECT_TRUE(fs::exists(fs::path(used) / "settings.txt"));
      // The run's folder lies outside the test's own temporary folder, so nothing else here would
      // clean it up.
      fs::remove_all(used);
    } else {
      // The message has to name the lost file, so that a user who expected to find the dump learns
      // where it went.
      EXPECT_TRUE(contains(r.err,
                           "removed the data folder with what the run saved in it "
                           "(tree.json)"))
          << r.err;
    }
  }
  // Checked after both runs, so neither the kept nor the removed folder may have touched these
  // places.
  EXPECT_FALSE(fs::exists(folder.file("xdg"))) << "the player's folder was never made";
  EXPECT_FALSE(fs::exists(folder.file("home")));
}

// Standard error carries the game's own log only when asked; the trace always has every line.
TEST(CommandLine, TheGamesLogGoesToStandardErrorOrAFileOnlyWhenAsked) {
  testsupport::TempFolder folder;
  std::string args = std::string("--headless --assets ") + LOLLY_ASSET_DIR + " --data " +
                     folder.file("data") + " --seconds 1 --trace " + folder.file("trace.jsonl");
  // A line the game logs within the first second of a run; each run below looks for it to see
  // where the log went.
  const std::string gameLine = "AdmobBanner Called : SessionManager";

  Result quiet = lollylab(folder, args);
  EXPECT_EQ(quiet.status, 0) << quiet.err;
  EXPECT_FALSE(contains(quiet.err, gameLine)) << quiet.err;
  // The line's presence in the trace proves that the game did log it, so its absence from standard
  // error means it was held back.
  EXPECT_TRUE(contains(readAll(folder.file("trace.jsonl")), gameLine));

  // Here --log is the last argument, so no file name follows it and the log goes to standard
  // error, each line led by its tag, such as lolly or main.
  Result loud = lollylab(folder, args + " --log");
  EXPECT_TRUE(contains(loud.err, "lolly: " + gameLine)) << loud.err;
  EXPECT_TRUE(contains(loud.err, "main: lollyLabMain: creating the application")) << loud.err;

  Result filed = lollylab(folder, args + " --log " + folder.file("game.log"));
  // Naming a file moves the log there instead of copying it: the line must be missing from
  // standard error and present in the file.
  EXPECT_FALSE(contains(filed.err, gameLine)) << filed.err;
  EXPECT_TRUE(contains(readAll(folder.file("game.log")), "lolly: " + gameLine));

  // A warning still shows without --log: a missing picture of a thin pack would be one, so the
  // check stops the run first; a settings file that cannot be read is one that does not.
  fs::create_directories(folder.file("damaged"));
  std::ofstream(folder.file("damaged/settings.txt")) << "\x01\x02 not settings\n";
  // Uses a data folder of its own, because the damaged settings must be the ones this run loads,
  // not those of the runs above.
  Result warned = lollylab(folder, std::string("--headless --assets ") + LOLLY_ASSET_DIR +
                                       " --data " + folder.file("damaged") + " --seconds 1");
  EXPECT_TRUE(contains(warned.err, "is damaged")) << warned.err;
  // The warning came through while the ordinary line did not, so standard error without --log is
  // filtered, not simply silent.
  EXPECT_FALSE(contains(warned.err, gameLine));
}

}  // namespace
