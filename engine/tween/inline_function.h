#pragma once
#include <cstddef>
#include <cstring>
#include <functional>
#include <new>
#include <type_traits>
#include <utility>

namespace engine {

// A move-only callable that keeps callables of up to `Capacity` bytes inside itself, so storing a
// lambda that captures a few pointers or references does not touch the heap (std::function keeps only
// 16 bytes in place). Larger callables still work: they go to the heap.
template <class Signature, std::size_t Capacity = 48>
class InlineFunction;

template <class R, class... Args, std::size_t Capacity>
class InlineFunction<R(Args...), Capacity> {
 public:
  InlineFunction() = default;
  InlineFunction(std::nullptr_t) {}
  template <class F, class = std::enable_if_t<!std::is_same_v<std::decay_t<F>, InlineFunction> &&
                                              std::is_invocable_r_v<R, std::decay_t<F>&, Args...>>>
  InlineFunction(F&& f) {
    Emplace(std::forward<F>(f));
  }
  InlineFunction(InlineFunction&& other) noexcept { MoveFrom(other); }
  InlineFunction& operator=(InlineFunction&& other) noexcept {
    if (this != &other) {
      Reset();
      MoveFrom(other);
    }
    return *this;
  }
  InlineFunction(const InlineFunction&) = delete;
  InlineFunction& operator=(const InlineFunction&) = delete;
  ~InlineFunction() { Reset(); }

  template <class F>
  void Emplace(F&& f) {
    using Fn = std::decay_t<F>;
    Reset();
    if constexpr (std::is_pointer_v<Fn> || std::is_member_pointer_v<Fn>) {
      if (!f) return;
    }
    if constexpr (kFitsInline<Fn>) {
      ::new (static_cast<void*>(buffer_)) Fn(std::forward<F>(f));
      invoke_ = [](void* p, Args... args) -> R { return std::invoke(*static_cast<Fn*>(p), std::forward<Args>(args)...); };
      if constexpr (!std::is_trivially_copyable_v<Fn> || !std::is_trivially_destructible_v<Fn>) {
        manage_ = [](void* dst, void* src) {
          Fn* from = static_cast<Fn*>(src);
          if (dst) ::new (dst) Fn(std::move(*from));
          from->~Fn();
        };
      }
    } else {
      Fn* heap = new Fn(std::forward<F>(f));
      ::new (static_cast<void*>(buffer_)) Fn*(heap);
      invoke_ = [](void* p, Args... args) -> R {
        return std::invoke(**static_cast<Fn**>(p), std::forward<Args>(args)...);
      };
      manage_ = [](void* dst, void* src) {
        Fn** from = static_cast<Fn**>(src);
        if (dst) ::new (dst) Fn*(*from);
        else delete *from;
      };
    }
  }

  void Reset() {
    if (manage_) manage_(nullptr, buffer_);
    invoke_ = nullptr;
    manage_ = nullptr;
  }

  explicit operator bool() const { return invoke_ != nullptr; }
  R operator()(Args... args) { return invoke_(buffer_, std::forward<Args>(args)...); }

 private:
  template <class Fn>
  static constexpr bool kFitsInline = sizeof(Fn) <= Capacity && alignof(Fn) <= alignof(std::max_align_t) &&
                                      std::is_nothrow_move_constructible_v<Fn>;

  void MoveFrom(InlineFunction& other) {
    if (!other.invoke_) return;
    if (other.manage_) other.manage_(buffer_, other.buffer_);
    else std::memcpy(buffer_, other.buffer_, Capacity);
    invoke_ = other.invoke_;
    manage_ = other.manage_;
    other.invoke_ = nullptr;
    other.manage_ = nullptr;
  }

  // The call pointer first: a caller that keeps these in arrays reads it and the callable's first
  // captures from one cache line.
  R (*invoke_)(void*, Args...) = nullptr;
  // Moves the callable from `src` into `dst` and ends it in `src`; with `dst` null it only ends it.
  void (*manage_)(void* dst, void* src) = nullptr;
  alignas(std::max_align_t) unsigned char buffer_[Capacity];
};

}  // namespace engine
