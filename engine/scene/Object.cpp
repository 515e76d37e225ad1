/*
 * Gives each object a fresh id and an anchor pointing back at it. The destructor clears that
 * pointer, which is how surviving handles learn the object is gone.
 */
#include "engine/scene/Object.h"

#include "engine/scene/Handle.h"

namespace engine {
namespace {
std::int64_t gNextId = 1;
}

namespace detail {
thread_local CloneRecorder* tCloneRecorder = nullptr;
}

Object::Object(std::string name)
    : name_(std::move(name)), id_(gNextId++), anchor_(std::make_shared<detail::Anchor>()) {
  anchor_->object = this;
}

Object::Object(const Object& other)
    : name_(other.name_), id_(gNextId++), anchor_(std::make_shared<detail::Anchor>()) {
  anchor_->object = this;
}

Object::~Object() { anchor_->object = nullptr; }

}  // namespace engine
