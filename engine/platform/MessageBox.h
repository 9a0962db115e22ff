// The platform's message box. The back end installs how it is shown; the default only records.
#pragma once

#include <functional>
#include <string>

namespace engine {

using MessageBoxPresenter =
    std::function<void(const std::string& message, const std::string& title)>;

void messageBox(const std::string& message, const std::string& title);
// Replaces how message boxes are shown (null: only the log and the observers hear them).
void setMessageBoxPresenter(MessageBoxPresenter presenter);
// Hears every message box (the trace, tests).
int addMessageBoxObserver(MessageBoxPresenter observer);
void removeMessageBoxObserver(int id);

}  // namespace engine
