// Session record fields by name, for tools that start the game in the middle of a round.
#pragma once

#include <string>
#include <vector>

// Sets the named whole-number or flag field (flags take 0 or 1); false for an unknown name.
bool setSessionField(const std::string& name, int value);
std::vector<std::string> sessionFieldNames();
