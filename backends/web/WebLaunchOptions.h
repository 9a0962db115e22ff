// The page's address can start the game the way the runner's command line does, so that any
// screen can be tried in the browser: ?start=Grinding&session=flavour=3&store=isMute=true.
#pragma once

#include <string>
#include <vector>

// Reads the runner's --start, --session and --store options (the loader makes them from the
// address); writes the settings and sets up the first screen. False, with the reason, for an
// option it cannot carry out.
bool applyLaunchOptions(const std::vector<std::string>& args, std::string& error);
