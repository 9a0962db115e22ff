/*
 * Checks the command line's values against the game before anything is launched, and gathers every
 * problem instead of stopping at the first. Each problem holds two texts, a short one and one for
 * the user that may add a cause, a suggestion or the allowed names; where there is nothing to add
 * they are the same. The checks are not free of effects: they register the screens, read the
 * script into the result, and create the data folder and the output files.
 */
#include "runner/OptionCheck.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "ads/ParentalGate.h"
#include "app/Screens.h"
#include "app/SessionFields.h"
#include "core/ScreenRegistry.h"
#include "core/SettingsKeys.h"
#include "runner/PackCheck.h"
#include "runner/Suggest.h"

namespace runner {
namespace fs = std::filesystem;
namespace {

// Gives an empty string when no name is near enough, so callers can append it without a test.
std::string didYouMean(const std::string& typed, const std::vector<std::string>& names) {
  std::string near = closestName(typed, names);
  return near.empty() ? "" : " (did you mean " + near + "?)";
}

void checkStart(const Options& o, std::vector<InputProblem>& out) {
  if (o.start.empty()) return;
  // The registry has to be filled before its names are read, or every screen would look unknown.
  registerScreens();
  std::vector<std::string> names = screenNames();
  for (const std::string& n : names)
    if (n == o.start) return;
  out.push_back({"--start: no screen " + o.start, "--start " + o.start + ": no such screen" +
                                                      didYouMean(o.start, names) +
                                                      "; the screens are " + listNames(names)});
}

void checkSession(const Options& o, std::vector<InputProblem>& out) {
  for (const auto& [name, value] : o.session) {
    std::optional<SessionFieldRange> range = sessionFieldRange(name);
    if (!range) {
      out.push_back({"--session: no field " + name, "--session " + name + ": no such field" +
                                                        didYouMean(name, sessionFieldNames()) +
                                                        "; the fields are " +
                                                        listNames(sessionFieldNames())});
      // Without a range there is nothing to compare the value with, and reading the empty optional
      // below would be undefined.
      continue;
    }
    // Both ends are allowed. For a field from 1 to 5, a value of 6 is reported with "1 to 5"; a
    // field from 0 to 1 reads "0 or 1".
    if (value >= range->lowest && value <= range->highest) continue;
    std::string allowed =
        range->lowest == 0 && range->highest == 1
            ? "0 or 1"
            : std::to_string(range->lowest) + " to " + std::to_string(range->highest);
    std::string text = "--session " + name + "=" + std::to_string(value) + ": out of range, " +
                       name + " is " + allowed;
    out.push_back({text, text});
  }
}

bool wholeNumber(const std::string& value) {
  char* end = nullptr;
  // strtol sets errno on overflow but does not clear it on success, so an old error would make a
  // good number fail.
  errno = 0;
  long number = std::strtol(value.c_str(), &end, 10);
  // "12a" fails because parsing stops at the 'a'. An empty value needs its own test, since there
  // the end pointer is already at the terminator. The 32-bit limits matter where long is wider:
  // 3000000000 parses but is refused.
  return !value.empty() && *end == '\0' && errno == 0 && number >= INT32_MIN && number <= INT32_MAX;
}

void checkStore(const Options& o, std::vector<InputProblem>& out) {
  const std::vector<std::string> known = {
      settings_keys::kIsMute,           settings_keys::kIsSoundMute,
      settings_keys::kIsSecondTimePlay, settings_keys::kHasAppBeenReviewed,
      settings_keys::kPhotoNo,          ads::ParentalGate::kSettingKey};
  for (const auto& [key, value] : o.store) {
    if (value != "true" && value != "false" && !wholeNumber(value)) {
      std::string text = "--store " + key + ": not true, false or a whole number: " + value;
      out.push_back({text, text});
      // A bad value is the only problem reported for its key; the spelling of the key is not
      // looked at then.
      continue;
    }
    // Any key may be stored, but one a slip or two away from a key the game reads is surely that
    // one mistyped.
    bool isKnown = false;
    for (const std::string& k : known) isKnown = isKnown || k == key;
    // An exact key skips the search, so it is never taken for a slip of a similar one.
    std::string near = isKnown ? "" : closestName(key, known, 2);
    if (!near.empty()) {
      std::string text =
          "--store " + key + ": not a setting the game reads (did you mean " + near + "?)";
      out.push_back({text, text});
    }
  }
}

void checkScript(const Options& o, CheckedInput& in) {
  if (o.script.empty()) return;
  // Binary mode keeps line endings as they are in the file.
  std::ifstream file(o.script, std::ios::binary);
  std::ostringstream text;
  if (file) text << file.rdbuf();
  // The folder test is needed because on some systems a folder opens as a stream without
  // complaint. An empty script is no problem: the stream stays good and the text is "".
  if (!file || file.bad() || fs::is_directory(o.script)) {
    std::string why = fs::is_directory(o.script) ? "it is a folder" : std::strerror(errno);
    in.problems.push_back({"cannot read the script " + o.script,
                           "--script " + o.script + ": cannot read it: " + why});
    return;
  }
  in.scriptText = text.str();
}

void checkAssets(const Options& o, const std::string& assetDir, std::vector<InputProblem>& out) {
  PackCheck pack = checkPack(assetDir);
  if (pack.ok()) return;
  std::string problem = describePackProblem(pack);
  // The folder checked is assetDir in both cases; the option only tells whether the user named
  // one, and so whether the advice is to choose another folder or to build the pack again.
  if (!o.assetDir.empty()) {
    out.push_back({"--assets " + assetDir + ": " + problem,
                   "--assets " + assetDir + ": " + problem +
                       "; give the folder of a built pack (the build makes it in build/assets)"});
    return;
  }
  out.push_back({"the built asset pack " + assetDir + ": " + problem,
                 "the built asset pack " + assetDir + ": " + problem +
                     "; make it again with: cmake --build build --target assets"});
}

void checkOutputs(const Options& o, std::vector<InputProblem>& out) {
  // The data folder comes first, so a log or drawing-states file placed inside a new one can be
  // opened further down.
  if (!o.dataDir.empty()) {
    std::error_code ec;
    fs::create_directories(o.dataDir, ec);
    // Whether a folder is there now decides, not the outcome of creating it; ec only supplies the
    // reason.
    if (!fs::is_directory(o.dataDir)) {
      std::string why = ec ? ec.message() : "it is not a folder";
      out.push_back({"--data " + o.dataDir + ": " + why,
                     "--data " + o.dataDir + ": cannot keep the data there: " + why});
    }
  }
  // Opening the file is the test itself. Append mode creates a missing file but keeps the content
  // of an existing one, which the default mode would wipe.
  if (!o.logFile.empty() && !std::ofstream(o.logFile, std::ios::app)) {
    std::string why = std::strerror(errno);
    out.push_back({"--log " + o.logFile + ": cannot write it",
                   "--log " + o.logFile + ": cannot write it: " + why});
  }
  if (!o.drawingStates.empty() && !std::ofstream(o.drawingStates, std::ios::app)) {
    std::string why = std::strerror(errno);
    out.push_back({"--drawing-states " + o.drawingStates + ": cannot write it",
                   "--drawing-states " + o.drawingStates + ": cannot write it: " + why});
  }
}

}  // namespace

// The order of the calls is the order in which the problems are listed. Every check runs even
// after earlier ones have failed, so one start shows all the mistakes; scriptText is to be used
// only when no problem was found.
CheckedInput checkInput(const Options& options, const std::string& assetDir) {
  CheckedInput in;
  checkStart(options, in.problems);
  checkSession(options, in.problems);
  checkStore(options, in.problems);
  checkScript(options, in);
  checkAssets(options, assetDir, in.problems);
  checkOutputs(options, in.problems);
  return in;
}

}  // namespace runner
