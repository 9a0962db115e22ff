/*
 * Finds the likely name in up to three passes over the list: equal apart from case, then fewest
 * typing slips, then a shared beginning. Comparisons use lowercase copies, but the name is
 * returned as the list spells it.
 */
#include "runner/Suggest.h"

#include <algorithm>
#include <cctype>

namespace runner {
namespace {

std::string lower(const std::string& s) {
  std::string out = s;
  std::transform(out.begin(), out.end(), out.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return out;
}

// Insertions, deletions and substitutions from one to the other.
size_t editDistance(const std::string& a, const std::string& b) {
  // A single row stands in for the whole table: row[j] is the distance from the letters of a read
  // so far to the first j of b. The old value is saved before it is overwritten, as the next
  // column needs it as its diagonal.
  std::vector<size_t> row(b.size() + 1);
  for (size_t j = 0; j <= b.size(); ++j) row[j] = j;
  for (size_t i = 1; i <= a.size(); ++i) {
    size_t diagonal = row[0];
    row[0] = i;
    for (size_t j = 1; j <= b.size(); ++j) {
      size_t above = row[j];
      row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (a[i - 1] == b[j - 1] ? 0 : 1)});
      diagonal = above;
    }
  }
  return row[b.size()];
}

}  // namespace

std::string closestName(const std::string& typed, const std::vector<std::string>& names,
                        size_t maxSlips) {
  const std::string wanted = lower(typed);
  if (wanted.empty()) return "";
  for (const std::string& n : names)
    if (lower(n) == wanted) return n;
  std::string best;
  // One more than the allowance, so the strict comparison below admits the allowance itself and
  // the earliest name wins a tie. Six letters allow 2 slips, twelve allow 4.
  size_t bestDistance = (maxSlips ? maxSlips : std::max<size_t>(2, wanted.size() / 3)) + 1;
  for (const std::string& n : names) {
    size_t d = editDistance(wanted, lower(n));
    if (d < bestDistance) {
      bestDistance = d;
      best = n;
    }
  }
  // The search by beginning is skipped under an explicit limit or for fewer than three letters.
  if (!best.empty() || maxSlips || wanted.size() < 3) return best;
  for (const std::string& n : names)
    if (lower(n).rfind(wanted, 0) == 0) return n;
  return "";
}

std::string listNames(const std::vector<std::string>& names) {
  std::string out;
  for (size_t i = 0; i < names.size(); ++i) {
    if (i > 0) out += i + 1 == names.size() ? " and " : ", ";
    out += names[i];
  }
  return out;
}

}  // namespace runner
