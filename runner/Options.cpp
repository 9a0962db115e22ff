/*
 * Turns the command-line words into an Options value in one pass from left to right, taking an
 * option's value from the word after it. The first problem stops the pass and leaves its text in
 * the result's error, with the options read so far still filled in, so a caller must look at the
 * error before using them. Paths, screen names and settings are stored as given, without being
 * looked up. The monkey options get one more check against the whole set after the last word.
 */
#include "runner/Options.h"

#include <cmath>
#include <cstdlib>
#include <sstream>

#include "runner/MonkeyOptions.h"
#include "runner/Suggest.h"

namespace runner {
namespace {

// Cuts at the first '=', so "k=a=b" gives key "k" and value "a=b". An item with no '=' or with an
// empty side ends the split with false, and pairs added before it stay in `out`.
bool splitPairs(const std::string& text, std::vector<std::pair<std::string, std::string>>& out) {
  std::istringstream in(text);
  std::string item;
  while (std::getline(in, item, ',')) {
    size_t eq = item.find('=');
    if (eq == std::string::npos || eq == 0 || eq + 1 == item.size()) return false;
    out.emplace_back(item.substr(0, eq), item.substr(eq + 1));
  }
  return !out.empty();
}

}  // namespace

std::string usage() {
  return "usage: lollylab [--headless] [--data DIR] [--assets DIR] [--start SCREEN]\n"
         "                [--session name=N,...] [--store key=value,...]\n"
         "                [--script FILE] [--trace FILE] [--seconds N] [--stats]\n"
         "                [--strict] [--keep-data] [--log [FILE]] [--help] [--version]\n"
         "                [--monkey N [--seed S]] [--full-redraw]\n"
         "                [--drawing-states FILE]\n";
}

// Suggestions for a mistyped option are drawn from this list, so an option added to parseOptions()
// needs adding here too.
std::vector<std::string> optionNames() {
  return {"--headless", "--data",      "--assets",      "--start",         "--session",
          "--store",    "--script",    "--trace",       "--seconds",       "--stats",
          "--strict",   "--keep-data", "--log",         "--help",          "--version",
          "--monkey",   "--seed",      "--full-redraw", "--drawing-states"};
}

ParsedOptions parseOptions(const std::vector<std::string>& args) {
  ParsedOptions result;
  Options& o = result.options;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    // Takes the following word whatever it looks like, even one starting with '-', and moves i
    // past it so that the loop does not read it again as an option.
    auto value = [&](std::string& out) {
      if (i + 1 >= args.size()) {
        result.error = a + " needs a value";
        return false;
      }
      out = args[++i];
      return true;
    };
    std::string v;
    if (a == "--headless") {
      o.headless = true;
    } else if (a == "--stats") {
      o.stats = true;
    } else if (a == "--help" || a == "-h") {
      o.help = true;
    } else if (a == "--version") {
      o.version = true;
    } else if (a == "--strict") {
      o.strict = true;
    } else if (a == "--keep-data") {
      o.keepData = true;
    } else if (a == "--full-redraw") {
      o.fullRedraw = true;
    } else if (a == "--log") {
      o.log = true;
      // The file is optional: the next word is it unless it is another option.
      if (i + 1 < args.size() && !args[i + 1].empty() && args[i + 1][0] != '-')
        o.logFile = args[++i];
    } else if (a == "--data") {
      if (!value(o.dataDir)) return result;
    } else if (a == "--assets") {
      if (!value(o.assetDir)) return result;
    } else if (a == "--start") {
      if (!value(o.start)) return result;
    } else if (a == "--script") {
      if (!value(o.script)) return result;
    } else if (a == "--trace") {
      if (!value(o.trace)) return result;
    } else if (a == "--drawing-states") {
      if (!value(o.drawingStates)) return result;
    } else if (a == "--seconds") {
      if (!value(v)) return result;
      char* end = nullptr;
      double s = std::strtod(v.c_str(), &end);
      // strtod stops at the first character it cannot use, so "5s" leaves end at the 's' and is
      // refused. It does accept "inf" and "nan", which the isfinite test turns away.
      if (*end != '\0' || !std::isfinite(s) || s < 0) {
        result.error = "--seconds needs a number of seconds, not \"" + v + "\"";
        return result;
      }
      o.seconds = s;
    } else if (a == "--session") {
      if (!value(v)) return result;
      std::vector<std::pair<std::string, std::string>> pairs;
      if (!splitPairs(v, pairs)) {
        result.error = "--session needs name=number pairs";
        return result;
      }
      for (auto& [name, number] : pairs) {
        char* end = nullptr;
        long n = std::strtol(number.c_str(), &end, 10);
        // A number too big for long comes back clamped to its limit, which lies outside this
        // range, so it is refused as well. The range also keeps the cast to int below exact.
        if (*end != '\0' || n < -1000000 || n > 1000000) {
          result.error = "--session " + name + " needs a whole number";
          return result;
        }
        o.session.emplace_back(name, static_cast<int>(n));
      }
    } else if (a == "--store") {
      if (!value(v)) return result;
      if (!splitPairs(v, o.store)) {
        result.error = "--store needs key=value pairs";
        return result;
      }
    } else if (a == "--monkey" || a == "--seed") {
      if (!value(v)) return result;
      if (!parseMonkeyOption(a, v, o.monkey, result.error)) return result;
    } else {
      result.error = "unknown option " + a;
      if (std::string near = closestName(a, optionNames()); !near.empty())
        result.error += " (did you mean " + near + "?)";
      return result;
    }
  }
  checkMonkeyOptions(o, result.error);
  return result;
}

}  // namespace runner
