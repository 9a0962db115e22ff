// Intrusive reference counting for every engine object. A new object starts with one reference;
// create() functions hand that reference to the autorelease pool, which drops it at the end of
// the frame unless someone retained the object meanwhile.
#pragma once

#include <cstdint>

namespace engine {

class Ref {
 public:
  Ref(const Ref&) = delete;
  Ref& operator=(const Ref&) = delete;

  void retain();
  // Drops one reference; the object deletes itself when the last one goes.
  void release();
  // Hands one reference to the current autorelease pool; returns this.
  Ref* autorelease();
  uint32_t getReferenceCount() const { return refs_; }

 protected:
  Ref() = default;
  virtual ~Ref();

 private:
  uint32_t refs_ = 1;
};

// Owning smart pointer over an intrusive count, for engine internals.
template <class T>
class RefPtr {
 public:
  RefPtr() = default;
  RefPtr(T* p) : p_(p) {  // NOLINT: implicit from raw pointer retains
    if (p_) p_->retain();
  }
  RefPtr(const RefPtr& o) : RefPtr(o.p_) {}
  RefPtr(RefPtr&& o) noexcept : p_(o.p_) { o.p_ = nullptr; }
  ~RefPtr() { reset(); }
  RefPtr& operator=(RefPtr o) noexcept {
    T* old = p_;
    p_ = o.p_;
    o.p_ = old;
    return *this;
  }
  void reset() {
    if (p_) {
      T* old = p_;
      p_ = nullptr;
      old->release();
    }
  }
  T* get() const { return p_; }
  T* operator->() const { return p_; }
  T& operator*() const { return *p_; }
  explicit operator bool() const { return p_ != nullptr; }
  bool operator==(const T* o) const { return p_ == o; }

 private:
  T* p_ = nullptr;
};

}  // namespace engine
