/*
 * Builds the objects of a catalogued model, effect or prefab onto a given root. Build() finds the
 * asset's node tree, and MakeObjects() walks it, setting poses and adding renderers, colliders and
 * labels. A second pass then adds the components listed on the nodes. Install() hands this to
 * ResMgr and Prefabs as callbacks, and a static initialiser at the end calls it at program start.
 */
#include "engine/player/CatalogueTemplates.h"

#include <memory>
#include <utility>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/render/Renderer.h"
#include "engine/res/ComponentRegistry.h"
#include "engine/res/ResMgr.h"
#include "engine/scene/Prefabs.h"
#include "engine/ui/TextMesh.h"

namespace engine {
namespace {

constexpr const char* kDefaultShader = "Standard";
constexpr const char* kParticleShader = "Particles/Standard Unlit";

TextAnchor AnchorOf(const std::string& name) {
  // The index is cast straight to TextAnchor, so the order here must follow the enum. An unknown
  // or empty name falls back to MiddleCenter.
  static const char* names[] = {"UpperLeft",  "UpperCenter",  "UpperRight",
                                "MiddleLeft", "MiddleCenter", "MiddleRight",
                                "LowerLeft",  "LowerCenter",  "LowerRight"};
  for (int i = 0; i < 9; ++i) {
    if (name == names[i]) return static_cast<TextAnchor>(i);
  }
  return TextAnchor::MiddleCenter;
}

// A model root's material is named after the model, which the window draws it as.
void AddRenderer(GameObject& go, const TemplateRendererData& data, std::string material = {}) {
  Renderer* r = nullptr;
  if (data.type == TemplateRendererData::Type::Skinned) {
    r = go.AddComponent<SkinnedMeshRenderer>();
  } else {
    r = go.AddComponent<MeshRenderer>();
  }
  r->localBounds = Bounds(data.center, data.size);
  r->SetSharedMaterial(std::make_shared<Material>(
      Shader::Find(data.shader.empty() ? kDefaultShader : data.shader), std::move(material)));
}

void AddParticles(GameObject& go, const std::string& effect, const TemplateNode& node) {
  auto* ps = go.AddComponent<ParticleSystem>();
  ps->SetEffect(effect);
  auto* r = go.AddComponent<ParticleSystemRenderer>();
  // The conditional yields a temporary string, which the reference keeps alive until the function
  // ends.
  const std::string& shader = node.renderer ? node.renderer->shader : std::string();
  r->SetSharedMaterial(
      std::make_shared<Material>(Shader::Find(shader.empty() ? kParticleShader : shader)));
}

void AddCollider(GameObject& go, const TemplateColliderData& c) {
  Collider* made = nullptr;
  switch (c.type) {
    case TemplateColliderData::Type::Box: {
      auto* b = go.AddComponent<BoxCollider>();
      b->center = c.center;
      b->size = c.size;
      made = b;
      break;
    }
    case TemplateColliderData::Type::Sphere: {
      auto* s = go.AddComponent<SphereCollider>();
      s->center = c.center;
      s->radius = c.radius;
      made = s;
      break;
    }
    case TemplateColliderData::Type::Capsule: {
      auto* k = go.AddComponent<CapsuleCollider>();
      k->center = c.center;
      k->radius = c.radius;
      k->height = c.height;
      k->direction = c.direction;
      made = k;
      break;
    }
  }
  made->isTrigger = c.trigger;
}

// An object and the node it was made from, held until the whole tree exists. Both pointers are
// borrowed and must stay valid until Build() has finished its second pass.
struct Pending {
  GameObject* go;
  const TemplateNode* node;
};

// Makes the object of `node` (its pose, flags and engine parts) and its children's.
void MakeObjects(GameObject& go, const TemplateNode& node, bool isRoot, const std::string& asset,
                 AssetKind kind, std::vector<Pending>& pending) {
  Transform* t = go.transform();
  t->SetLocalPosition(node.position);
  t->SetLocalEulerAngles(node.rotation);
  t->SetLocalScale(node.scale);
  if (!node.tag.empty()) go.SetTag(node.tag);
  // Layer 0 in the data leaves the object's present layer alone.
  if (node.layer) go.SetLayer(node.layer);
  const AssetCatalogue& c = AssetCatalogue::Main();
  std::string animatorModel = node.animatorModel;
  if (isRoot && kind == AssetKind::Model) {
    const ModelAsset* m = c.FindModel(asset);
    // A model with clips animates itself, unless its root node names another animator model.
    if (m && !m->clips.empty() && animatorModel.empty()) animatorModel = m->name;
    // A renderer given on the node wins over this one made from the model's size. The box is
    // centred at half the height, so it stands on the root's origin: a height of 2 puts the centre
    // at y = 1 and the box from 0 to 2.
    if (m && m->size && !node.renderer) {
      AddRenderer(
          go,
          TemplateRendererData{
              TemplateRendererData::Type::Skinned, Vector3(0, m->size->y * 0.5f, 0), *m->size, {}},
          m->name);
    }
  }
  if (!animatorModel.empty()) go.AddComponent<Animator>()->SetModel(animatorModel);
  // One branch at most runs. An effect's root plays the asset itself, even if the node names
  // another effect, and a node with particles uses its renderer data only for the shader.
  if (isRoot && kind == AssetKind::Effect) {
    AddParticles(go, asset, node);
  } else if (!node.particlesEffect.empty()) {
    AddParticles(go, node.particlesEffect, node);
  } else if (node.renderer) {
    AddRenderer(go, *node.renderer);
  }
  if (node.collider) AddCollider(go, *node.collider);
  if (node.text) {
    auto* label = go.AddComponent<TextMesh>();
    label->text = node.text->text;
    label->fontSize = node.text->fontSize;
    if (node.text->color) label->color = *node.text->color;
    label->anchor = AnchorOf(node.text->anchor);
  }
  // Added before the children, so the second pass reaches a parent before its descendants.
  pending.push_back({&go, &node});
  for (const TemplateNode& child : node.children) {
    GameObject* kid = GameObject::Create(child.name, t);
    // isRoot is false from here down, so the model and effect defaults apply to the top object
    // alone.
    MakeObjects(*kid, child, false, asset, kind, pending);
  }
  // Comes after the subtree is made but before the second pass, so the components of an inactive
  // node are added to an object already switched off.
  if (!node.active) go.SetActive(false);
}

// Null for an unknown name and for kinds that have no node tree.
const TemplateNode* NodeOf(const std::string& name, AssetKind kind) {
  const AssetCatalogue& c = AssetCatalogue::Main();
  switch (kind) {
    case AssetKind::Model:
      if (const ModelAsset* m = c.FindModel(name)) return &m->root;
      break;
    case AssetKind::Effect:
      if (const EffectAsset* e = c.FindEffect(name)) return &e->root;
      break;
    case AssetKind::Prefab:
      if (const PrefabAsset* p = c.FindPrefab(name)) return &p->root;
      break;
    default:
      break;
  }
  return nullptr;
}

}  // namespace

bool CatalogueTemplates::Build(GameObject& root, const std::string& assetName, AssetKind kind) {
  const TemplateNode* node = NodeOf(assetName, kind);
  if (!node) {
    Log::Error(std::string("The asset catalogue has no ") + AssetKindName(kind) + " '" + assetName +
               "' to build");
    return false;
  }
  std::vector<Pending> pending;
  MakeObjects(root, *node, true, assetName, kind, pending);
  // Components wait until now because Add() is also given the root, and the tree below it should
  // be complete by then.
  for (const Pending& p : pending) {
    for (const TemplateComponentData& comp : p.node->components) {
      ComponentRegistry::Add(*p.go, comp, root, assetName);
    }
  }
  return true;
}

// Runs during static initialisation through kInstalled below, so it only registers callbacks and
// leaves the catalogue untouched until one of them is called.
void CatalogueTemplates::Install() {
  ResMgr::SetCatalogueBuilder([](GameObject& root, const std::string& name, AssetKind kind) {
    // Other kinds are passed over silently; Build() would log an error for them.
    if (kind == AssetKind::Model || kind == AssetKind::Effect || kind == AssetKind::Prefab) {
      Build(root, name, kind);
    }
  });
  Prefabs::SetSource([](std::string_view name) -> std::shared_ptr<const Prefab> {
    ResMgr::EnsureCatalogue();
    const AssetCatalogue& c = AssetCatalogue::Main();
    // The order settles a name used by several kinds: a model is taken before an effect, and an
    // effect before a prefab.
    for (AssetKind kind : {AssetKind::Model, AssetKind::Effect, AssetKind::Prefab}) {
      if (auto canonical = c.CanonicalName(kind, name)) {
        // The callback holds its own copy of the name, since it can run after this lookup has
        // returned. It finds the node again at each build and so keeps no pointer into the
        // catalogue.
        std::string n = *canonical;
        return std::make_shared<const Prefab>(
            n, [n, kind](GameObject& root) { Build(root, n, kind); });
      }
    }
    return nullptr;
  });
}

namespace {
// Programs that link the engine whole (CMakeLists.txt) have the templates from the start.
[[maybe_unused]] const bool kInstalled = (CatalogueTemplates::Install(), true);
}  // namespace

}  // namespace engine
