// An object built over storage filled with a non-zero pattern, so that a field its constructor
// forgets shows up instead of reading as the zero of fresh memory.
#pragma once

#include <cstring>
#include <new>

template <class T>
class on_dirty_storage {
 public:
  on_dirty_storage() : raw_(static_cast<unsigned char*>(::operator new(sizeof(T)))) {
    std::memset(raw_, 0xA5, sizeof(T));
    // Keeps the compiler from treating the pattern as dead before the constructor runs.
    asm volatile("" : : "r"(raw_) : "memory");
    obj_ = new (raw_) T;
  }
  ~on_dirty_storage() {
    obj_->~T();
    ::operator delete(raw_);
  }
  on_dirty_storage(const on_dirty_storage&) = delete;
  on_dirty_storage& operator=(const on_dirty_storage&) = delete;
  T& operator*() { return *obj_; }
  T* operator->() { return obj_; }

 private:
  unsigned char* raw_;
  T* obj_;
};
