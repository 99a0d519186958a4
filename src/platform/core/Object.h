#pragma once
/// Base of everything that lives in a scene (entities and components) and the weak handle to it.
/// Every object owns a lifeline; `Ref<T>` shares it and reads as null once the object is destroyed,
/// so code may keep references across frames without risking a dangling pointer.
#include <memory>

namespace ff {

namespace detail {
struct Lifeline {
    bool alive = true;
};
}  // namespace detail

class Object {
public:
    Object() : life_(std::make_shared<detail::Lifeline>()) {}
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object() { life_->alive = false; }

    /// False once destruction has begun; handles read null from then on.
    bool IsAlive() const { return life_->alive; }
    /// True from the moment Destroy was asked until the object is gone at the end of the frame.
    bool IsDestroying() const { return destroying_; }

protected:
    void MarkDead() { life_->alive = false; }
    bool destroying_ = false;

private:
    friend class Scene;
    template <class T> friend class Ref;
    std::shared_ptr<detail::Lifeline> life_;
};

/// A weak, checked handle. `ref.get()` is null once the target is destroyed.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) {  // NOLINT: implicit on purpose, reads like a pointer
        if (target) {
            ptr_ = target;
            life_ = static_cast<const Object*>(target)->life_;
        }
    }
    template <class U>
    Ref(const Ref<U>& other) : ptr_(other.ptr_), life_(other.life_) {}

    T* get() const { return (life_ && life_->alive) ? ptr_ : nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const Ref& o) const { return get() == o.get(); }
    bool operator==(const T* p) const { return get() == p; }
    void reset() { ptr_ = nullptr; life_.reset(); }

private:
    template <class U> friend class Ref;
    T* ptr_ = nullptr;
    std::shared_ptr<detail::Lifeline> life_;
};

}  // namespace ff
