#pragma once
// Base of everything that lives in a scene. The scene owns every object; code keeps
// Handle<T> (Handle.h) to refer to one across frames. A raw pointer is only good during the call
// that produced it.
#include <cstdint>
#include <limits>
#include <memory>
#include <string>

namespace engine {

class Object;

namespace detail {
// Shared between an object and its handles; `object` turns null once destruction took effect.
struct Anchor {
  Object* object = nullptr;
  bool pendingDestroy = false;
  // Scaled time at which a pending Destroy() takes effect (at the end of that frame).
  double destroyDue = std::numeric_limits<double>::infinity();
};
class World;
}  // namespace detail

class Object {
 public:
  virtual ~Object();
  Object& operator=(const Object&) = delete;

  // A component's name is its game object's name.
  virtual const std::string& name() const { return name_; }
  virtual void SetName(std::string name) { name_ = std::move(name); }

  // Unique for the run, never 0.
  std::int64_t GetInstanceID() const { return id_; }
  // Destroy() was called and takes effect at the end of the frame (or after its delay).
  bool IsPendingDestroy() const { return anchor_->pendingDestroy; }

  const std::shared_ptr<detail::Anchor>& anchor() const { return anchor_; }

 protected:
  explicit Object(std::string name = {});
  // A copy has the same name and a new identity.
  Object(const Object& other);

 private:
  friend class detail::World;
  std::string name_;
  std::int64_t id_;
  std::shared_ptr<detail::Anchor> anchor_;
};

}  // namespace engine
