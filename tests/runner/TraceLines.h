// Reading trace lines back in tests: every line is a flat JSON object whose fields must have the
// agreed shape for its kind.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace tracelines {

// A flat JSON object: every value kept as its JSON text ("\"x\"", "true", "1.5", "null").
using Flat = std::map<std::string, std::string>;

// Walks the line once with a single index and returns false at the first thing that does not fit,
// leaving out and order partly filled. The order list keeps the keys as they stood in the line,
// which the map loses by sorting them.
bool parseFlat(const std::string& line, Flat& out, std::vector<std::string>& order) {
  size_t i = 0;
  // Skips spaces only; a tab between fields makes the line unreadable.
  auto ws = [&] {
    while (i < line.size() && line[i] == ' ') ++i;
  };
  // Reads a quoted string into s with its quotes kept and leaves i just after the closing one. A
  // backslash skips two characters, so the escaped quote in "a\"b" does not end the string.
  auto str = [&](std::string& s) {
    // At i == size() a const string yields '\0', so a line that ends too soon fails this
    // comparison without a separate length check.
    if (line[i] != '"') return false;
    size_t start = i++;
    while (i < line.size() && line[i] != '"') i += line[i] == '\\' ? 2 : 1;
    // Catches a string that is never closed, and a final backslash whose skip of two went past the
    // end.
    if (i >= line.size()) return false;
    // With the opening quote at 5 and the closing one at 7, i becomes 8 and three characters are
    // copied.
    s = line.substr(start, ++i - start);
    return true;
  };
  ws();
  if (line[i++] != '{') return false;
  while (true) {
    ws();
    std::string key, value;
    // An object with no fields also ends here, as its brace is not a quote.
    if (!str(key)) return false;
    ws();
    if (line[i++] != ':') return false;
    ws();
    if (line[i] == '"') {
      if (!str(value)) return false;
    } else {
      // A bare value runs up to the next comma or brace, so arrays and nested objects are not
      // understood, and a space before the comma stays in the value.
      size_t start = i;
      while (i < line.size() && line[i] != ',' && line[i] != '}') ++i;
      value = line.substr(start, i - start);
      if (value.empty()) return false;
    }
    // A repeated key keeps its last value in the map but appears twice in order.
    out[key.substr(1, key.size() - 2)] = value;
    order.push_back(key.substr(1, key.size() - 2));
    ws();
    if (line[i] == ',') {
      ++i;
      continue;
    }
    // The closing brace must be the very last character; even a trailing space is refused.
    return line[i] == '}' && i + 1 == line.size();
  }
}

// The whole text must be used up: "1.5x" leaves the end pointer at x. Empty text leaves it at the
// terminator, hence the separate test.
bool isNumber(const std::string& v) {
  char* end = nullptr;
  std::strtod(v.c_str(), &end);
  return !v.empty() && *end == '\0';
}
// The opening quote is enough for values from parseFlat, which has already found the closing one.
bool isString(const std::string& v) { return v.size() >= 2 && v.front() == '"'; }
bool isBool(const std::string& v) { return v == "true" || v == "false"; }

// Checks one line's shape; returns its kind ("" when it cannot be read).
inline std::string checkLine(const std::string& line, double& lastT) {
  Flat f;
  std::vector<std::string> order;
  // Fewer than three keys would put the order[0] to order[2] checks out of range.
  if (!parseFlat(line, f, order) || order.size() < 3) {
    ADD_FAILURE() << "unreadable: " << line;
    return "";
  }
  EXPECT_EQ(order[0], "t") << line;
  EXPECT_EQ(order[1], "frame") << line;
  EXPECT_EQ(order[2], "kind") << line;
  // A missing key reads as empty text and fails here, before std::stod could throw on it.
  if (!isNumber(f["t"]) || !isNumber(f["frame"]) || !isString(f["kind"])) {
    ADD_FAILURE() << line;
    return "";
  }
  EXPECT_EQ(f["t"].size() - f["t"].find('.'), 4u) << "three decimals: " << line;
  double t = std::stod(f["t"]);
  // Equal times pass, since several lines may share a moment. The caller keeps lastT from line to
  // line, and an unreadable line leaves it unchanged.
  EXPECT_GE(t, lastT) << line;
  lastT = t;
  std::string kind = f["kind"].substr(1, f["kind"].size() - 2);
  // Demands exactly these keys besides the three common ones, so an extra field fails just as a
  // missing one does.
  auto has = [&](std::initializer_list<std::string> keys) {
    std::set<std::string> want(keys);
    want.insert({"t", "frame", "kind"});
    // Built from order rather than from the map, because looking up an absent key with f[...] adds
    // it to the map.
    std::set<std::string> got(order.begin(), order.end());
    EXPECT_EQ(got, want) << line;
  };
  auto oneOf = [&](const std::string& v, std::initializer_list<std::string> allowed) {
    // Values keep their JSON quotes, so each allowed word is quoted before it is compared.
    for (const std::string& a : allowed)
      if (v == "\"" + a + "\"") return;
    ADD_FAILURE() << v << " in " << line;
  };
  if (kind == "log") {
    has({"text"});
    EXPECT_TRUE(isString(f["text"])) << line;
  } else if (kind == "effect") {
    has({"file"});
    EXPECT_TRUE(isString(f["file"])) << line;
  } else if (kind == "effects") {
    has({"op"});
    oneOf(f["op"], {"stop-all"});
  } else if (kind == "music") {
    // The op decides which fields belong: only play names a file and says whether it loops.
    if (f["op"] == "\"play\"") {
      has({"op", "file", "loop"});
      EXPECT_TRUE(isString(f["file"]) && isBool(f["loop"])) << line;
    } else {
      has({"op"});
      oneOf(f["op"], {"stop"});
    }
  } else if (kind == "ad") {
    if (f["op"] == "\"init\"") {
      has({"network", "op", "placement", "childDirected"});
      EXPECT_TRUE(isBool(f["childDirected"])) << line;
    } else {
      has({"network", "op", "placement"});
      oneOf(f["op"], {"load", "show", "hide"});
    }
    oneOf(f["network"], {"admob", "chartboost", "unityads"});
    EXPECT_TRUE(isString(f["placement"])) << line;
  } else if (kind == "review") {
    has({"op", "forced", "displayed"});
    oneOf(f["op"], {"init", "show"});
    EXPECT_TRUE(isBool(f["forced"]) && isBool(f["displayed"])) << line;
  } else if (kind == "scene") {
    if (f["op"] == "\"replace\"") {
      has({"op", "to", "transition", "duration"});
      oneOf(f["transition"],
            {"flip-angular", "slide-left", "slide-right", "move-left", "move-right", "fade"});
      EXPECT_TRUE(isString(f["to"]) && isNumber(f["duration"])) << line;
    } else {
      has({"op", "name"});
      oneOf(f["op"], {"running"});
    }
  } else if (kind == "store") {
    has({"key", "value"});
    EXPECT_TRUE(isBool(f["value"]) || isNumber(f["value"])) << line;
  } else if (kind == "messagebox") {
    has({"title", "text"});
  } else if (kind == "file") {
    has({"op", "path"});
    oneOf(f["op"], {"saved"});
  } else if (kind == "error") {
    has({"text"});
  } else if (kind == "gate") {
    has({"for", "passed"});
    oneOf(f["for"], {"rate", "ad-click", "link"});
    EXPECT_TRUE(isBool(f["passed"])) << line;
  } else if (kind == "monkey") {
    // Three shapes by op: no position for waits and background spells, one point for presses, two
    // for gestures that may travel. Only the last branch needs oneOf, as the first two have
    // already matched their op.
    std::string op = f["op"];
    if (op == "\"wait\"" || op == "\"background\"" || op == "\"background-mid-gesture\"") {
      has({"event", "op", "seconds"});
    } else if (op == "\"press\"" || op == "\"tap\"" || op == "\"hold\"") {
      has({"event", "op", "x", "y", "seconds", "picture"});
    } else {
      has({"event", "op", "x", "y", "x2", "y2", "seconds", "picture"});
      oneOf(op, {"drag", "piece", "scroll", "cancel", "two-fingers"});
    }
    EXPECT_TRUE(isNumber(f["event"]) && isNumber(f["seconds"])) << line;
  } else {
    ADD_FAILURE() << "unexpected kind " << kind;
  }
  return kind;
}

}  // namespace tracelines
