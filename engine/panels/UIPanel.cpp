/*
 * Looks up layout controls and switches an open panel between shown and hidden; closing is left to
 * the UIManager. Show() and Hide() do nothing on a panel that is not open, and a queued clean-up
 * runs once, in OnDestroy() at the latest.
 */
#include "engine/panels/UIPanel.h"

#include "engine/core/Log.h"
#include "engine/panels/UIManager.h"

namespace engine {

Transform* UIBindable::FindControl(std::string_view path) const {
  Transform* t = transform()->Find(path);
  if (!t) ReportMissing(path, "control");
  return t;
}

void UIBindable::ReportMissing(std::string_view path, std::string_view what) const {
  Log::Error("[" + name() + "] missing " + std::string(what) + " " + std::string(path));
}

UIPanel::~UIPanel() = default;

void UIPanel::Show() {
  if (!open_ || shown_) return;
  shown_ = true;
  gameObject()->SetActive(true);
  OnShow();
}

void UIPanel::Hide() {
  if (!open_ || !shown_) return;
  shown_ = false;
  OnHide();
  gameObject()->SetActive(false);
}

void UIPanel::CloseSelf() { UIManager::ClosePanel(this); }

void UIPanel::AddCloseCleanup(std::function<void()> fn) {
  if (fn) cleanups_.push_back(std::move(fn));
}

void UIPanel::RunCleanups() {
  // Taken out first, so a clean-up that adds another does not alter the vector being walked.
  auto fns = std::move(cleanups_);
  cleanups_.clear();
  for (auto& fn : fns) fn();
}

void UIPanel::OnDestroy() {
  // Destroyed without a close (a scene reset): still let go of listeners.
  open_ = false;
  RunCleanups();
}

}  // namespace engine
