/*
 * Starts the built game as a separate process through the shell, feeds it a script file and judges
 * it by what it leaves behind: exit status, trace, dumped tree and standard output. Each test
 * keeps its script, the game's data and the outputs in a temporary folder of its own. The files
 * have to be read before the folder object goes, since that removes them.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include "tests/runner/TraceLines.h"
#include "tests/support/TestPictures.h"

namespace {

std::string readAll(const std::string& path) {
  std::ifstream in(path);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// The real game, headless, replaying a short script from launch.
TEST(Replay, TraceOfAShortRoundHasTheAgreedShapes) {
  testsupport::TempFolder data;
  std::ofstream(data.file("round.txt")) << "# a few touches on the title screen\n"
                                           "0.5 tap 100 700\n"
                                           "1.0 drag 100 300 500 900 0.5\n"
                                           "2.6 dump tree.json\n"
                                           "2.8 tap-picture MM_play_btn.png\n"
                                           "2.9 tap-picture NoSuchPicture.png\n"
                                           "this line is not a command\n"
                                           "4.5 quit\n";
  std::string command = std::string(LOLLYLAB_EXE) + " --headless --data " + data.path() +
                        " --assets " + LOLLY_ASSET_DIR + " --trace " + data.file("trace.jsonl") +
                        " --script " + data.file("round.txt") + " 2>" + data.file("stderr.txt");
  ASSERT_EQ(std::system(command.c_str()), 0) << readAll(data.file("stderr.txt"));

  std::ifstream trace(data.file("trace.jsonl"));
  std::string line;
  std::set<std::string> kinds;
  std::string all;
  double lastT = -1;
  while (std::getline(trace, line)) {
    kinds.insert(tracelines::checkLine(line, lastT));
    all += line + "\n";
  }
  for (const char* kind : {"log", "ad", "review", "music", "effect", "scene", "error", "file"})
    EXPECT_TRUE(kinds.count(kind)) << "no " << kind << " line in\n" << all;
  EXPECT_NE(all.find("\"op\":\"running\",\"name\":\"MainMenu\""), std::string::npos);
  EXPECT_NE(all.find("\"text\":\"playBtnClicked\""), std::string::npos);
  EXPECT_NE(all.find("\"op\":\"replace\",\"to\":\"SelectFlavour\",\"transition\":\"flip-angular\","
                     "\"duration\":0.5"),
            std::string::npos);
  EXPECT_NE(all.find("line 6: no visible picture NoSuchPicture.png"), std::string::npos);
  EXPECT_NE(all.find("line 7:"), std::string::npos) << "the unreadable line, with its number";
  EXPECT_EQ(all.find("missing file"), std::string::npos);
  // The dump is taken at 2.6, before the play button is tapped at 2.8, so the tree still holds the
  // title screen.
  EXPECT_NE(readAll(data.file("tree.json")).find("\"type\":\"MainMenu\""), std::string::npos);
}

// The statistics line counts the frames that ran: none while the game is in the background, and
// names its fields in the agreed order.
TEST(Replay, StatsCountTheFramesThatRanInTheForeground) {
  testsupport::TempFolder data;
  std::ofstream(data.file("away.txt")) << "0.5 background\n1.0 foreground\n";
  std::string command = std::string(LOLLYLAB_EXE) + " --headless --data " + data.path() +
                        " --assets " + LOLLY_ASSET_DIR + " --script " + data.file("away.txt") +
                        " --seconds 2 --stats >" + data.file("stdout.txt") + " 2>" +
                        data.file("stderr.txt");
  ASSERT_EQ(std::system(command.c_str()), 0) << readAll(data.file("stderr.txt"));
  std::string out = readAll(data.file("stdout.txt"));
  // At 60 frames a second, 2 seconds give 120 frames, and the half second in the background takes
  // away 30, which leaves 90. Searching backwards from position 0 matches only at the very start
  // of the output.
  EXPECT_EQ(out.rfind("stats: frames=90 update_ms_p50=", 0), 0u) << out;
  size_t at = 0;
  for (const char* field : {" update_ms_p99=", " render_ms_p50=", " render_ms_p99=",
                            " frame_ms_max=", " draw_calls_max=", " peak_rss_mb=",
                            " cpu_ms_per_frame=", " first_frame_ms=", " frames_over_16ms=",
                            " handover_ms_max="}) {
    // Each search starts where the last field was found, so a field out of order counts as
    // missing, and so do those that follow it.
    size_t next = out.find(field, at);
    EXPECT_NE(next, std::string::npos) << field << " in " << out;
    at = next;
  }
}

}  // namespace
