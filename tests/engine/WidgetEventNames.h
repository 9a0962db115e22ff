// Widget touch events as words, for journals that tests compare.
#pragma once

#include "engine/ui/Widget.h"

namespace widgettest {

inline const char* eventName(engine::ui::Widget::TouchEventType t) {
  using Type = engine::ui::Widget::TouchEventType;
  switch (t) {
    case Type::BEGAN:
      return "began";
    case Type::MOVED:
      return "moved";
    case Type::ENDED:
      return "ended";
    case Type::CANCELED:
      return "canceled";
  }
  return "?";
}

}  // namespace widgettest
