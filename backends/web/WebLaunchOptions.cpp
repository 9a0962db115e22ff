/*
 * Carries out the parsed options in a fixed order: stored settings, then session fields, then the
 * first screen. It stops at the first one it cannot carry out, and whatever was written before
 * that stays written.
 */
#include "backends/web/WebLaunchOptions.h"

#include <algorithm>
#include <climits>
#include <cstdlib>

#include "app/AppDelegate.h"
#include "app/Screens.h"
#include "app/SessionFields.h"
#include "core/ScreenRegistry.h"
#include "engine/platform/UserDefault.h"
#include "runner/Options.h"

bool applyLaunchOptions(const std::vector<std::string>& args, std::string& error) {
  runner::ParsedOptions parsed = runner::parseOptions(args);
  if (!parsed.error.empty()) {
    error = parsed.error;
    return false;
  }
  const runner::Options& options = parsed.options;
  engine::UserDefault& store = engine::UserDefault::getInstance();
  for (const auto& [key, value] : options.store) {
    if (value == "true" || value == "false") {
      store.setBoolForKey(key, value == "true");
      continue;
    }
    char* end = nullptr;
    long number = std::strtol(value.c_str(), &end, 10);
    // strtol leaves end at the first character it cannot use, so 12x stops at the x and is
    // refused.
    if (*end != '\0' || number < INT_MIN || number > INT_MAX) {
      error = "store " + key + ": not true, false or a whole number: " + value;
      return false;
    }
    store.setIntegerForKey(key, static_cast<int>(number));
  }
  // With neither option given, setFirstScreen is not called at all.
  if (options.session.empty() && options.start.empty()) return true;
  for (const auto& [name, value] : options.session) {
    if (!setSessionField(name, value)) {
      error = "session: no field " + name + " that takes " + std::to_string(value);
      return false;
    }
  }
  if (!options.start.empty()) {
    registerScreens();
    std::vector<std::string> names = screenNames();
    if (std::find(names.begin(), names.end(), options.start) == names.end()) {
      error = "start: no screen " + options.start;
      return false;
    }
  }
  // The name is copied into the lambda because options refers to a local that ends with this
  // function. With only session fields given it is empty, and the title screen opens.
  AppDelegate::setFirstScreen([start = options.start]() -> engine::Scene* {
    return start.empty() ? createTitleScreen() : createScreenByName(start);
  });
  return true;
}
