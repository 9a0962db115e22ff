// Session record fields by name, for tools that start the game in the middle of a round.
#pragma once

#include <optional>
#include <string>
#include <vector>

// The values a field may take, both ends included; flags take 0 and 1.
struct SessionFieldRange {
  int lowest = 0;
  int highest = 0;
};

// Sets the named whole-number or flag field; false for an unknown name or a value outside the
// field's range.
bool setSessionField(const std::string& name, int value);
std::vector<std::string> sessionFieldNames();
// The named field's range; empty for an unknown name.
std::optional<SessionFieldRange> sessionFieldRange(const std::string& name);
