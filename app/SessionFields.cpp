#include "app/SessionFields.h"

#include <cstdint>
#include <map>
#include <variant>

#include "core/SessionManager.h"

namespace {

using Field = std::variant<int32_t SessionManager::*, bool SessionManager::*>;

const std::map<std::string, Field>& fields() {
  static const std::map<std::string, Field> all = {
      {"flavour", &SessionManager::flavour},
      {"shape", &SessionManager::shape},
      {"stick", &SessionManager::stick},
      {"letterItem", &SessionManager::letterItem},
      {"funnyItem", &SessionManager::funnyItem},
      {"sweetItem", &SessionManager::sweetItem},
      {"theme", &SessionManager::theme},
      {"adCounter", &SessionManager::adCounter},
      {"sweetBarActive", &SessionManager::sweetBarActive},
      {"letterBarActive", &SessionManager::letterBarActive},
      {"funnyBarActive", &SessionManager::funnyBarActive},
      {"eatingMode", &SessionManager::eatingMode},
      {"itemPicked", &SessionManager::itemPicked},
      {"itemBarShown", &SessionManager::itemBarShown},
  };
  return all;
}

}  // namespace

bool setSessionField(const std::string& name, int value) {
  auto it = fields().find(name);
  if (it == fields().end()) return false;
  SessionManager* session = SessionManager::getSharedInstance();
  if (auto* number = std::get_if<int32_t SessionManager::*>(&it->second)) {
    session->*(*number) = value;
    return true;
  }
  if (value != 0 && value != 1) return false;
  session->*(std::get<bool SessionManager::*>(it->second)) = value == 1;
  return true;
}

std::vector<std::string> sessionFieldNames() {
  std::vector<std::string> names;
  for (const auto& [name, field] : fields()) names.push_back(name);
  return names;
}
