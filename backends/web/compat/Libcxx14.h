// Debian's Emscripten ships libc++ 14, which lacks a few things the engine uses: the range
// algorithms and reading and writing floating-point numbers with from_chars and to_chars. Both are
// given here with the standard's meaning, for the web build only (it includes this file before
// every source); with a newer libc++ the file adds nothing.
#pragma once

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <string>
#include <system_error>
#include <version>

#if defined(_LIBCPP_VERSION) && _LIBCPP_VERSION < 15000
namespace std {

namespace ranges {
struct FindFunction {
  template <class Range, class Value>
  constexpr auto operator()(Range&& range, const Value& value) const {
    return std::find(std::begin(range), std::end(range), value);
  }
};
inline constexpr FindFunction find{};
}  // namespace ranges

// The general format: an optional '-', digits with an optional point and exponent, or "inf",
// "infinity" and "nan" in any case; no leading spaces, no '+', no hexadecimal. Reads the longest
// such prefix, as the standard says.
inline from_chars_result from_chars(const char* first, const char* last, double& value,
                                    chars_format = chars_format::general) {
  const char* p = first;
  if (p != last && *p == '-') ++p;
  bool digits = false;
  while (p != last && isdigit(static_cast<unsigned char>(*p))) ++p, digits = true;
  if (p != last && *p == '.') {
    ++p;
    while (p != last && isdigit(static_cast<unsigned char>(*p))) ++p, digits = true;
  }
  if (!digits) {
    // Only the words are left; strtod reads them the same way.
    const char* q = first == last || *first != '-' ? first : first + 1;
    if (q == last || !isalpha(static_cast<unsigned char>(*q)) || *q == 'x' || *q == 'X')
      return {first, errc::invalid_argument};
    while (p != last &&
           (isalnum(static_cast<unsigned char>(*p)) || *p == '(' || *p == ')' || *p == '_'))
      ++p;
  } else if (p != last && (*p == 'e' || *p == 'E')) {
    const char* e = p + 1;
    if (e != last && (*e == '+' || *e == '-')) ++e;
    if (e != last && isdigit(static_cast<unsigned char>(*e))) {
      while (e != last && isdigit(static_cast<unsigned char>(*e))) ++e;
      p = e;
    }
  }
  string text(first, p);
  char* end = nullptr;
  double result = strtod(text.c_str(), &end);
  if (end == text.c_str()) return {first, errc::invalid_argument};
  const char* stop = first + (end - text.c_str());
  if (result == HUGE_VAL || result == -HUGE_VAL) {
    bool word = !digits;
    if (!word) return {stop, errc::result_out_of_range};
  }
  value = result;
  return {stop, errc()};
}

// Floats read as the nearest float to the number read (through double, which can differ from a
// direct read by one unit in the last place only for numbers no float writer produces).
inline from_chars_result from_chars(const char* first, const char* last, float& value,
                                    chars_format format = chars_format::general) {
  double wide = 0;
  from_chars_result r = from_chars(first, last, wide, format);
  if (r.ec == errc()) value = static_cast<float>(wide);
  return r;
}

// Nine significant digits: enough for any float to read back as itself.
inline to_chars_result to_chars(char* first, char* last, float value) {
  int n = snprintf(first, static_cast<size_t>(last - first), "%.9g", static_cast<double>(value));
  if (n < 0 || n >= last - first) return {last, errc::value_too_large};
  return {first + n, errc()};
}

}  // namespace std
#endif
