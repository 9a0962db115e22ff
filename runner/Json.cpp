/*
 * Builds JSON objects as text, one field at a time. Each adding method has key() write the comma,
 * the escaped name and the colon, then appends its value to the same buffer. The closing brace
 * goes only on the copy that str() returns, so fields can still be added afterwards. Repeated
 * names are not caught.
 */
#include "runner/Json.h"

#include <cmath>
#include <cstdio>

namespace runner {

std::string jsonString(std::string_view text) {
  std::string out = "\"";
  // Unsigned, so that bytes from 0x80 up, as in UTF-8 text, fail the control test below and are
  // copied unchanged.
  for (unsigned char c : text) {
    switch (c) {
      case '"':
        out += "\\\"";
        break;
      case '\\':
        out += "\\\\";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\r':
        out += "\\r";
        break;
      case '\t':
        out += "\\t";
        break;
      default:
        if (c < 0x20 || c == 0x7f) {
          char buf[8];
          std::snprintf(buf, sizeof buf, "\\u%04x", c);
          out += buf;
        } else {
          out += static_cast<char>(c);
        }
    }
  }
  return out + "\"";
}

void JsonObject::key(std::string_view k) {
  if (!first_) text_ += ',';
  first_ = false;
  text_ += jsonString(k);
  text_ += ':';
}

JsonObject& JsonObject::add(std::string_view k, std::string_view value) {
  key(k);
  text_ += jsonString(value);
  return *this;
}

JsonObject& JsonObject::add(std::string_view k, bool value) {
  key(k);
  text_ += value ? "true" : "false";
  return *this;
}

JsonObject& JsonObject::add(std::string_view k, int value) {
  key(k);
  text_ += std::to_string(value);
  return *this;
}

JsonObject& JsonObject::add(std::string_view k, long long value) {
  key(k);
  text_ += std::to_string(value);
  return *this;
}

JsonObject& JsonObject::add(std::string_view k, unsigned long long value) {
  key(k);
  text_ += std::to_string(value);
  return *this;
}

JsonObject& JsonObject::addFixed(std::string_view k, double value, int decimals) {
  key(k);
  char buf[64];
  // JSON has no NaN or infinity: here they become zero, so the field stays a number.
  std::snprintf(buf, sizeof buf, "%.*f", decimals, std::isfinite(value) ? value : 0.0);
  text_ += buf;
  return *this;
}

JsonObject& JsonObject::add(std::string_view k, double value) {
  key(k);
  if (!std::isfinite(value)) {
    text_ += "null";
    return *this;
  }
  char buf[64];
  // Nine significant digits tell any two floats apart, though not any two doubles: 0.1f comes out
  // as 0.100000001.
  std::snprintf(buf, sizeof buf, "%.9g", value);
  text_ += buf;
  return *this;
}

JsonObject& JsonObject::addNull(std::string_view k) {
  key(k);
  text_ += "null";
  return *this;
}

JsonObject& JsonObject::addRaw(std::string_view k, std::string_view json) {
  key(k);
  text_ += json;
  return *this;
}

}  // namespace runner
