// An ordered array of engine objects that holds one reference to each element for as long as the
// element is in it.
#pragma once

#include <algorithm>
#include <cstddef>
#include <vector>

#include "engine/base/Ref.h"

namespace engine {

template <class T>
class RefArray {
 public:
  RefArray() = default;
  RefArray(const RefArray& o) : items_(o.items_) {
    // The vector copied bare pointers, so the new array takes its own reference to each.
    for (T* t : items_) t->retain();
  }
  RefArray& operator=(const RefArray& o) {
    if (this != &o) {
      // The old elements leave with this local copy, which releases them once the new ones are in
      // place.
      RefArray copy(o);
      std::swap(items_, copy.items_);
    }
    return *this;
  }
  ~RefArray() { clear(); }

  void pushBack(T* item) {
    // The item must not be null, here and in insert.
    item->retain();
    items_.push_back(item);
  }
  // An index equal to size() appends; a larger one is not allowed.
  void insert(size_t index, T* item) {
    item->retain();
    items_.insert(items_.begin() + static_cast<std::ptrdiff_t>(index), item);
  }
  // Removes the first occurrence, releasing it.
  void eraseObject(T* item) {
    auto it = std::find(items_.begin(), items_.end(), item);
    if (it == items_.end()) return;
    // Taken out before the release, which may delete the item and run a destructor that uses this
    // array.
    items_.erase(it);
    item->release();
  }
  void erase(size_t index) {
    T* item = items_[index];
    items_.erase(items_.begin() + static_cast<std::ptrdiff_t>(index));
    item->release();
  }
  void clear() {
    // Emptied first, for the same reason.
    std::vector<T*> old;
    old.swap(items_);
    for (T* t : old) t->release();
  }
  bool contains(const T* item) const {
    return std::find(items_.begin(), items_.end(), item) != items_.end();
  }
  size_t size() const { return items_.size(); }
  bool empty() const { return items_.empty(); }
  // Does not check the index, unlike the at of std::vector.
  T* at(size_t i) const { return items_[i]; }
  T* operator[](size_t i) const { return items_[i]; }
  auto begin() const { return items_.begin(); }
  auto end() const { return items_.end(); }

 private:
  // One reference per entry, so an item held twice is retained twice.
  std::vector<T*> items_;
};

}  // namespace engine
