#pragma once
// The templates of the asset catalogue's models, effects and plain templates: each builds the
// object tree its entry describes (TemplateData.h) with the engine's parts and the registered
// component classes (ComponentRegistry.h).
//
//   CatalogueTemplates::Install();   // done before main() in programs that link `engine`
//   Handle<GameObject> unit = Instantiate("player_warrior", parent);
//   unit->GetComponent<Animator>();  // its clips and events
//
// What each node carries is described in TemplateData.h. Every object of the tree is made first,
// then the components, in tree order, each configured from its fields; Awake and OnEnable run
// once the copy is placed.
#include <string>

#include "engine/res/AssetCatalogue.h"

namespace engine {

class GameObject;

class CatalogueTemplates {
 public:
  // Makes the catalogue the source of templates by name and the builder of loaded templates
  // (kept across engine resets). Idempotent.
  static void Install();
  // Builds the tree of a catalogue entry on `root` (the copy's root object). False (error
  // logged) when the main catalogue has no template of that kind and name.
  static bool Build(GameObject& root, const std::string& assetName, AssetKind kind);
};

}  // namespace engine
