// A small JSON writer for the trace and the dump: objects built field by field, strings escaped.
#pragma once

#include <string>
#include <string_view>

namespace runner {

std::string jsonString(std::string_view text);

class JsonObject {
 public:
  JsonObject& add(std::string_view key, std::string_view value);
  JsonObject& add(std::string_view key, const char* value) {
    return add(key, std::string_view(value));
  }
  JsonObject& add(std::string_view key, bool value);
  JsonObject& add(std::string_view key, int value);
  JsonObject& add(std::string_view key, long long value);
  JsonObject& add(std::string_view key, unsigned long long value);
  // Fixed number of decimals, trailing zeros kept ("0.500").
  JsonObject& addFixed(std::string_view key, double value, int decimals);
  // Shortest form that reads back the same float.
  JsonObject& add(std::string_view key, double value);
  JsonObject& addNull(std::string_view key);
  // `json` must already be valid JSON.
  JsonObject& addRaw(std::string_view key, std::string_view json);
  std::string str() const { return text_ + "}"; }

 private:
  void key(std::string_view k);
  std::string text_ = "{";
  bool first_ = true;
};

}  // namespace runner
