#pragma once
// Systems and ordered system lists.
//
// A system implements any of initialise, execute, clean-up and tear-down. A Systems list runs
// each step over its systems in the order added (a list may hold lists); one run of a frame is
// Execute() and then Cleanup(). A reactive system collects between its runs and, when it runs,
// keeps the collected entities that pass its filter and handles them in one call; the
// collection is emptied before that call, so what the call itself changes is handled in the
// next run. Steps are one virtual call per system; entities are walked without any.
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/ecs/Collector.h"

namespace engine::ecs {

class ISystem {
 public:
  virtual ~ISystem() = default;
};
class IInitializeSystem : public virtual ISystem {
 public:
  virtual void Initialize() = 0;
};
class IExecuteSystem : public virtual ISystem {
 public:
  virtual void Execute() = 0;
};
class ICleanupSystem : public virtual ISystem {
 public:
  virtual void Cleanup() = 0;
};
class ITearDownSystem : public virtual ISystem {
 public:
  virtual void TearDown() = 0;
};
class IReactiveSystem : public IExecuteSystem {
 public:
  virtual void Activate() = 0;
  virtual void Deactivate() = 0;
  virtual void Clear() = 0;
};

class Systems : public IInitializeSystem,
                public IExecuteSystem,
                public ICleanupSystem,
                public ITearDownSystem {
 public:
  enum class Step { Initialize, Execute, Cleanup, TearDown };
  // Told before each system of this list (not of nested lists) runs a step it has.
  using Monitor = std::function<void(std::string_view name, Step step)>;

  Systems() = default;
  Systems(const Systems&) = delete;
  Systems& operator=(const Systems&) = delete;

  Systems& Add(std::unique_ptr<ISystem> system, std::string name = {});

  void Initialize() override;
  void Execute() override;
  void Cleanup() override;
  void TearDown() override;

  // Of every reactive system here and in nested lists.
  void ActivateReactiveSystems();
  void DeactivateReactiveSystems();
  void ClearReactiveSystems();

  std::size_t size() const { return entries_.size(); }
  const std::string& NameAt(std::size_t i) const { return entries_[i].name; }
  ISystem* SystemAt(std::size_t i) const { return entries_[i].system.get(); }
  void SetMonitor(Monitor monitor) { monitor_ = std::move(monitor); }

 private:
  struct Entry {
    std::unique_ptr<ISystem> system;
    std::string name;
  };
  // A system of one step and the position of its entry.
  template <class I>
  using StepList = std::vector<std::pair<I*, std::size_t>>;
  template <class I, class Fn>
  void Run(const StepList<I>& list, Step step, Fn fn);

  std::vector<Entry> entries_;
  StepList<IInitializeSystem> initialize_;
  StepList<IExecuteSystem> execute_;
  StepList<ICleanupSystem> cleanup_;
  StepList<ITearDownSystem> tearDown_;
  Monitor monitor_;
};

// Base of reactive systems over a typed entity (constructible from a context and a handle).
// Derived provides bool Filter(EntityT) and void ExecuteOn(std::span<const EntityT>).
template <class Derived, class EntityT>
class ReactiveSystem : public IReactiveSystem {
 public:
  void Activate() override { collector_.Activate(); }
  void Deactivate() override { collector_.Deactivate(); }
  void Clear() override { collector_.ClearCollectedEntities(); }

  void Execute() override {
    if (collector_.count() == 0) return;
    buffer_.clear();
    for (Entity h : collector_.collectedEntities()) {
      EntityT e(context_, h);
      if (e && static_cast<Derived*>(this)->Filter(e)) buffer_.push_back(e);
    }
    collector_.ClearCollectedEntities();
    if (buffer_.empty()) return;
    static_cast<Derived*>(this)->ExecuteOn(std::span<const EntityT>(buffer_));
    buffer_.clear();
  }

 protected:
  ReactiveSystem(Group& trigger, GroupEvent event)
      : context_(&trigger.context()), collector_(trigger, event) {}

 private:
  Context* context_;
  Collector collector_;
  std::vector<EntityT> buffer_;
};

}  // namespace engine::ecs
