/*
 * Sets members of the shared session record by name, using one table that pairs each name with a
 * pointer to member and a permitted range. The setter, the name list and the range query all read
 * that table, so a new entry there reaches all three.
 */
#include "app/SessionFields.h"

#include <cstdint>
#include <map>
#include <variant>

#include "core/SessionManager.h"

namespace {

// The numbers the screens build their file names from: 16 flavours, 15 mould shapes, 28 sticks,
// 25 themes and 36 decorations a category (0: none picked, as after going home).
constexpr SessionFieldRange kFlavours{1, 16};
constexpr SessionFieldRange kShapes{1, 15};
constexpr SessionFieldRange kSticks{1, 28};
constexpr SessionFieldRange kThemes{1, 25};
constexpr SessionFieldRange kItems{0, 36};
// The rotation counts 0 to 11 and starts again on its twelfth step.
constexpr SessionFieldRange kAdCounter{0, 11};
constexpr SessionFieldRange kFlag{0, 1};

// The type held in the variant decides how a value is stored, as a number or as true or false. A
// pointer to member is tied to no particular session object, so the table can be built without
// one.
struct Field {
  std::variant<int32_t SessionManager::*, bool SessionManager::*> member;
  SessionFieldRange range;
};

// Built on the first call and then shared. The map keeps its keys sorted, so sessionFieldNames
// lists adCounter first, whatever the order here.
const std::map<std::string, Field>& fields() {
  static const std::map<std::string, Field> all = {
      {"flavour", {&SessionManager::flavour, kFlavours}},
      {"shape", {&SessionManager::shape, kShapes}},
      {"stick", {&SessionManager::stick, kSticks}},
      {"letterItem", {&SessionManager::letterItem, kItems}},
      {"funnyItem", {&SessionManager::funnyItem, kItems}},
      {"sweetItem", {&SessionManager::sweetItem, kItems}},
      {"theme", {&SessionManager::theme, kThemes}},
      {"adCounter", {&SessionManager::adCounter, kAdCounter}},
      {"sweetBarActive", {&SessionManager::sweetBarActive, kFlag}},
      {"letterBarActive", {&SessionManager::letterBarActive, kFlag}},
      {"funnyBarActive", {&SessionManager::funnyBarActive, kFlag}},
      {"eatingMode", {&SessionManager::eatingMode, kFlag}},
      {"itemPicked", {&SessionManager::itemPicked, kFlag}},
      {"itemBarShown", {&SessionManager::itemBarShown, kFlag}},
  };
  return all;
}

}  // namespace

bool setSessionField(const std::string& name, int value) {
  auto it = fields().find(name);
  if (it == fields().end()) return false;
  const Field& field = it->second;
  // Both ends are accepted: shape takes 1 and 15, while 0 and 16 are refused and leave the session
  // untouched.
  if (value < field.range.lowest || value > field.range.highest) return false;
  SessionManager* session = SessionManager::getSharedInstance();
  // get_if gives null for a flag, which leads to the else branch; the range check has already
  // limited a flag to 0 or 1. The result points to a pointer to member, hence the extra
  // dereference.
  if (auto* number = std::get_if<int32_t SessionManager::*>(&field.member))
    session->*(*number) = value;
  else
    session->*(std::get<bool SessionManager::*>(field.member)) = value == 1;
  return true;
}

std::vector<std::string> sessionFieldNames() {
  std::vector<std::string> names;
  for (const auto& [name, field] : fields()) names.push_back(name);
  return names;
}

std::optional<SessionFieldRange> sessionFieldRange(const std::string& name) {
  auto it = fields().find(name);
  if (it == fields().end()) return std::nullopt;
  return it->second.range;
}
