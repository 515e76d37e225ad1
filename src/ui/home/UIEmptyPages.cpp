/*
 * Registers three pages on the common layer through one template, each built as a single
 * full-screen backdrop.
 */
#include "ui/home/UIEmptyPages.h"

#include "engine/panels/UIManager.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "ui/home/UILayout.h"

namespace game {
namespace {

constexpr engine::Color kPageColor{0.12f, 0.13f, 0.16f, 1.f};

template <class Page>
void RegisterPage() {
  // A name that is already registered is skipped, so repeated calls are allowed and an earlier
  // registration under that name stays in force.
  if (engine::UIManager::IsRegistered(Page::kName)) return;
  engine::UIManager::Register<
      Page>(Page::kName, engine::UILayer::Common, [](engine::GameObject& root, Page&) {
    layout::AddImage("Background", root.transform(), {}, {1080.f, 1920.f})->SetColor(kPageColor);
  });
}

}  // namespace

void RegisterEmptyPages() {
  RegisterPage<UIMainFunc>();
  RegisterPage<UIMainMore3>();
  RegisterPage<UIMainMore1>();
}

}  // namespace game
