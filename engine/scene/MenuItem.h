// A touchable entry of a Menu. It is selected while a finger rests on it and fires its callback
// when a touch that began on it ends on it. A disabled or hidden item takes no touches. Anchored at
// its centre.
#pragma once

#include <functional>
#include <optional>

#include "engine/scene/Node.h"

namespace engine {

class MenuItem : public Node {
 public:
  // `sender` is the item itself.
  using Callback = std::function<void(Ref* sender)>;

  MenuItem();
  static MenuItem* create();
  static MenuItem* create(const Callback& callback);
  bool initWithCallback(const Callback& callback);
  std::string getDescription() const override { return "MenuItem"; }

  void setCallback(const Callback& callback) { callback_ = callback; }
  // Fires the callback if the item is enabled.
  virtual void activate();
  // The menu calls these as the finger comes onto the item and leaves it.
  virtual void selected();
  virtual void unselected();
  bool isSelected() const { return selected_; }
  virtual void setEnabled(bool enabled);
  bool isEnabled() const { return enabled_; }
  std::optional<bool> getEnabledState() const override { return enabled_; }

 protected:
  ~MenuItem() override;

  Callback callback_;
  bool selected_ = false;
  bool enabled_ = true;
};

}  // namespace engine
