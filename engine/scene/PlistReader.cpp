/*
 * Parses the XML text and walks the children of the top <dict> in pairs, a <key> and then its
 * value, converting each value to a number, string or flag. The pairs are collected in a local
 * dictionary that replaces the output at the very end. The output is cleared first, so a refused
 * text leaves it empty, with the reason for the first problem met.
 */
#include "engine/scene/PlistReader.h"

#include <charconv>
#include <cmath>
#include <cstring>
#include <pugixml.hpp>

namespace engine {
namespace {

std::string_view trimmed(std::string_view s) {
  const char* space = " \t\r\n";
  size_t begin = s.find_first_not_of(space);
  if (begin == std::string_view::npos) return {};
  size_t end = s.find_last_not_of(space);
  return s.substr(begin, end - begin + 1);
}

// Both kinds of number must use up the whole trimmed text, so "12px" is refused, and so is "1.5"
// as an integer.
bool parseNumber(std::string_view text, bool integer, double& out) {
  text = trimmed(text);
  if (text.empty()) return false;
  const char* first = text.data();
  const char* last = text.data() + text.size();
  // std::from_chars takes a minus sign but no plus sign, so a leading plus is stepped over.
  if (*first == '+') ++first;
  if (integer) {
    long long value = 0;
    auto [end, ec] = std::from_chars(first, last, value);
    if (ec != std::errc() || end != last) return false;
    out = static_cast<double>(value);
    return true;
  }
  auto [end, ec] = std::from_chars(first, last, out);
  // std::from_chars also reads "inf" and "nan", hence the finite test.
  return ec == std::errc() && end == last && std::isfinite(out);
}

bool readValue(const pugi::xml_node& node, const std::string& key, PlistValue& out,
               std::string& error) {
  std::string_view name = node.name();
  if (name == "true" || name == "false") {
    out = name == "true";
    return true;
  }
  if (name == "string") {
    // Text is stored untrimmed, unlike numbers.
    out = std::string(node.child_value());
    return true;
  }
  if (name == "real" || name == "integer") {
    double number = 0;
    if (!parseNumber(node.child_value(), name == "integer", number)) {
      error = "the value of " + key + " is not a number: \"" + node.child_value() + "\"";
      return false;
    }
    out = number;
    return true;
  }
  error = "the value of " + key + " is a <" + std::string(name) + ">, which is not supported";
  return false;
}

}  // namespace

bool PlistReader::parse(std::string_view text, PlistDictionary& out, std::string& error) {
  out.clear();
  pugi::xml_document doc;
  pugi::xml_parse_result parsed = doc.load_buffer(text.data(), text.size());
  if (!parsed) {
    error = std::string("not readable XML (") + parsed.description() + " at byte " +
            std::to_string(parsed.offset) + ")";
    return false;
  }
  pugi::xml_node root = doc.document_element();
  // A bare <dict> as the document's root is accepted as well as one wrapped in <plist>.
  if (std::strcmp(root.name(), "plist") == 0) root = root.first_child();
  while (root && root.type() != pugi::node_element) root = root.next_sibling();
  if (!root || std::strcmp(root.name(), "dict") != 0) {
    error = "no <dict> at the top";
    return false;
  }

  PlistDictionary values;
  for (pugi::xml_node node = root.first_child(); node; node = node.next_sibling()) {
    // By default pugixml drops text that is all white space, so the indentation between elements
    // does not end up here.
    if (node.type() == pugi::node_pcdata || node.type() == pugi::node_cdata) {
      error = "stray text inside the <dict>";
      return false;
    }
    if (node.type() != pugi::node_element) continue;
    if (std::strcmp(node.name(), "key") != 0) {
      error = std::string("a <") + node.name() + "> where a <key> should be";
      return false;
    }
    std::string key = node.child_value();
    pugi::xml_node valueNode = node.next_sibling();
    if (!valueNode || valueNode.type() != pugi::node_element ||
        std::strcmp(valueNode.name(), "key") == 0) {
      error = "the key " + key + " has no value";
      return false;
    }
    PlistValue value;
    if (!readValue(valueNode, key, value, error)) return false;
    // emplace does not replace an existing entry; its false result reveals the duplicate.
    if (!values.emplace(key, std::move(value)).second) {
      error = "the key " + key + " appears twice";
      return false;
    }
    // Moves on to the value, so that the loop's own step reaches the next key.
    node = valueNode;
  }
  out = std::move(values);
  return true;
}

}  // namespace engine
