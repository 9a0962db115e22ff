/*
 * Passes each message to the observers, in the order of their ids, and then to the presenter if
 * one is installed.
 */
#include "engine/platform/MessageBox.h"

#include <map>

namespace engine {
namespace {
struct State {
  MessageBoxPresenter presenter;
  std::map<int, MessageBoxPresenter> observers;
  int nextId = 1;
};
State& state() {
  static State s;
  return s;
}
}  // namespace

void messageBox(const std::string& message, const std::string& title) {
  State& s = state();
  // Loops over a copy, so an observer may add or remove observers while it runs; the change counts
  // from the next message.
  auto observers = s.observers;
  for (auto& [id, observer] : observers) observer(message, title);
  if (s.presenter) s.presenter(message, title);
}

void setMessageBoxPresenter(MessageBoxPresenter presenter) {
  state().presenter = std::move(presenter);
}

int addMessageBoxObserver(MessageBoxPresenter observer) {
  State& s = state();
  int id = s.nextId++;
  s.observers[id] = std::move(observer);
  return id;
}

void removeMessageBoxObserver(int id) { state().observers.erase(id); }

}  // namespace engine
