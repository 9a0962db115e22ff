/*
 * Remembers the application object constructed last, without owning it.
 */
#include "engine/platform/Application.h"

namespace engine {
namespace {
Application* current = nullptr;
}

Application::Application() { current = this; }

Application::~Application() {
  // Destroying an earlier object must not clear the entry of a later one.
  if (current == this) current = nullptr;
}

Application* Application::getInstance() { return current; }

}  // namespace engine
