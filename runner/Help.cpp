/*
 * Builds the text for --help and --version. Most of the help is fixed text broken by hand; the
 * session fields and screen names are fetched at run time and pass through wrap(), so they follow
 * the game's own tables. The default asset folder and the player's data folder are inserted as
 * they are for this run.
 */
#include "runner/Help.h"

#include "app/Screens.h"
#include "app/SessionFields.h"
#include "core/ScreenRegistry.h"
#include "runner/DataFolder.h"
#include "runner/Options.h"

#ifndef LOLLYLAB_VERSION
// A build may define the version itself; it must be a quoted string, because versionText() appends
// it to one.
#define LOLLYLAB_VERSION "unknown"
#endif

namespace runner {
namespace {

// The words after `first`, a space between them, in lines of at most 100 characters; every line
// after the first starts at `indent`.
std::string wrap(std::string first, const std::vector<std::string>& words, size_t indent) {
  std::string text;
  std::string line = std::move(first);
  for (const std::string& w : words) {
    // The 1 stands for the joining space: a line of 98 takes a word of 1 to reach 100, but a word
    // of 2 starts a new line. A line no longer than the indent is not flushed, so an overlong word
    // leaves no blank line before it and simply runs past 100.
    if (line.size() + 1 + w.size() > 100 && line.size() > indent) {
      text += line + "\n";
      line = std::string(indent, ' ') + w;
    } else {
      // No space is added after the indent or after a first part that ends in one, which keeps the
      // columns straight.
      line += (line.empty() || line.back() == ' ' ? "" : " ") + w;
    }
  }
  return text + line + "\n";
}

// A field's name, range and comma form a single item, so wrap() cannot part a name from its
// numbers. A field a with range 0-3 becomes "a 0-3,", without the comma if it is the last.
std::string sessionFields() {
  std::vector<std::string> items;
  std::vector<std::string> names = sessionFieldNames();
  for (size_t i = 0; i < names.size(); ++i) {
    // Dereferenced without a test, so a name listed by sessionFieldNames() must also be known to
    // sessionFieldRange(); keep the two in step when adding a field.
    SessionFieldRange r = *sessionFieldRange(names[i]);
    items.push_back(names[i] + " " + std::to_string(r.lowest) + "-" + std::to_string(r.highest) +
                    (i + 1 < names.size() ? "," : ""));
  }
  // 25 is the column where the option descriptions below begin. The first line is nothing but
  // indent, so the fields line up under the text of --session.
  return wrap(std::string(25, ' '), items, 25);
}

std::string screens() {
  std::vector<std::string> names = screenNames();
  // Comparing i + 1 instead of size() - 1 keeps an empty list from wrapping around to a huge
  // unsigned bound.
  for (size_t i = 0; i + 1 < names.size(); ++i) names[i] += ",";
  return wrap("Screens (for --start):", names, 2);
}

}  // namespace

std::string helpText(const std::string& assetDir) {
  // Has to come before screens() is called below, so that the names it lists are registered by
  // then.
  registerScreens();
  std::string text = usage();
  // Adjacent literals merge into one, and + joins them to the computed parts. The results of
  // sessionFields() and screens() end in a newline, so the literal after them starts on a fresh
  // line; assetDir and userDataFolder() do not, and the literals that follow close their lines. A
  // long path is not wrapped. With XDG_DATA_HOME set to /x, the data folder is shown as
  // /x/lollylab.
  text +=
      "\n"
      "Lolly Lab: make an ice lolly step by step, decorate it, eat it. Plays in a portrait window\n"
      "(the mouse is a finger), or headless on a simulated clock for replays, traces and "
      "pictures.\n"
      "\n"
      "Options:\n"
      "  --headless             no window and no sound device; game time runs as fast as it can\n"
      "  --data DIR             the writable folder: settings, photos, screenshots and dumps\n"
      "  --keep-data            keep the temporary data folder of a headless run without --data\n"
      "  --assets DIR           the asset pack to play with (default: " +
      assetDir +
      ")\n"
      "  --start SCREEN         begin at SCREEN (a name below) instead of the title screen\n"
      "  --session NAME=N,...   session record fields set before the first screen, from:\n" +
      sessionFields() +
      "  --store KEY=VALUE,...  settings written before launch: true, false or a whole number;\n"
      "                         e.g. isSecondTimePlay=true, isMute=true, parentalGate=false\n"
      "  --script FILE          replay FILE: one command a line (below)\n"
      "  --trace FILE           write every event of the run to FILE, one JSON object a line\n"
      "  --seconds N            stop after N seconds of game time\n"
      "  --strict               exit with status 1 when a script command could not be carried out\n"
      "  --stats                print frame times, draw calls and peak memory at exit\n"
      "  --full-redraw          headless: draw every frame whole, not only where it changed\n"
      "                         (the pictures are the same; for comparing what frames cost)\n"
      "  --drawing-states FILE  write every way of drawing the run used to FILE at exit, as the\n"
      "                         pack's drawing_states.txt lists those prepared before the first\n"
      "                         frame (the software rasteriser builds code for each)\n"
      "  --monkey N [--seed S]  headless: N seeded random taps, drags, holds and button presses\n"
      "                         over every screen, then a summary line; exits 1 on a fault\n"
      "  --log [FILE]           every line of the game's log to standard error, or to FILE;\n"
      "                         without it only warnings and errors are printed\n"
      "  --help, -h             this text\n"
      "  --version              the game's version\n"
      "\n"
      "Script lines: TIME COMMAND ARGUMENTS, TIME in seconds since launch; # starts a comment.\n"
      "Points are design units of the 621 x 1104 screen, from its bottom-left corner.\n"
      "  down X Y | move X Y | up X Y | cancel X Y   one finger's touch at (X, Y)\n"
      "  tap X Y                 down, and up one frame later\n"
      "  drag X1 Y1 X2 Y2 D      down at the first point, moving to the second for D seconds, up\n"
      "  tap-picture NAME [K]    tap the middle of the K-th (default first) visible picture NAME;\n"
      "                          a dump lists every node with the name of the picture it shows\n"
      "  background | foreground send the game to the background and bring it back\n"
      "  screenshot FILE.png     save the next drawn frame into the data folder\n"
      "  dump FILE.json          save the running screen's node tree into the data folder\n"
      "  quit                    end the run\n"
      "Without --script or --seconds a headless run plays the built-in demo round.\n"
      "\n" +
      screens() +
      "\n"
      "Data folder: window play keeps its settings and photos in " +
      userDataFolder() +
      ";\n"
      "a headless run without --data gets a fresh temporary folder, named on standard error and\n"
      "removed at exit unless --keep-data, so replays never touch the player's settings.\n"
      "\n"
      "Exit status: 0 when the run went through, 1 when it failed (or, with --strict, a script\n"
      "command could not be carried out), 2 for a command line it cannot use.\n";
  return text;
}

// The explicit std::string is needed because + cannot join two literals.
std::string versionText() { return std::string("lollylab ") + LOLLYLAB_VERSION + "\n"; }

}  // namespace runner
