// The pool that holds the references handed over by autorelease(); the director drains it at
// the end of every frame.
#pragma once

#include <cstddef>
#include <vector>

namespace engine {

class Ref;

class AutoreleasePool {
 public:
  static AutoreleasePool& current();

  void add(Ref* object);
  // Releases every object added so far. Objects autoreleased while draining go into the next round.
  void drain();
  bool contains(const Ref* object) const;
  size_t size() const { return objects_.size(); }

 private:
  std::vector<Ref*> objects_;
};

}  // namespace engine
