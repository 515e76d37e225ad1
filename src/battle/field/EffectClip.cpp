/*
 * Limits effects to a rectangle on screen. Start gathers the materials of the particle and mesh
 * renderers found from its object, works out the rectangle's edges and writes them to each
 * material. This happens once, so a rectangle that moves later does not change the area.
 */
#include "battle/field/EffectClip.h"

#include "engine/anim/ParticleSystem.h"
#include "engine/scene/GameObject.h"
#include "foundation/LogTap.h"

namespace game {
namespace {
void Collect(std::vector<std::shared_ptr<engine::Material>>& list, engine::Renderer* renderer) {
  if (!renderer) return;
  std::shared_ptr<engine::Material> material = renderer->material();
  // The shader is looked up again by its own name.
  if (material->shader) material->shader = engine::Shader::Find(material->shader->name());
  list.push_back(std::move(material));
}
}  // namespace

void EffectClip::Start() {
  if (engine::GameObject* bottom = engine::GameObject::Find("Bottom"))
    m_canvas = engine::Handle<engine::Transform>(bottom->transform());
  // A rectangle assigned beforehand is kept; the lookup by name is only the fallback.
  if (!m_rectTrans) {
    engine::GameObject* list = engine::GameObject::Find("TalentList");
    if (auto* rect = list ? dynamic_cast<engine::RectTransform*>(list->transform()) : nullptr)
      m_rectTrans = engine::Handle<engine::RectTransform>(rect);
  }
  for (engine::ParticleSystem* ps : gameObject()->GetComponentsInChildren<engine::ParticleSystem>())
    Collect(m_materialList, ps->gameObject()->GetComponent<engine::ParticleSystemRenderer>());
  for (engine::MeshRenderer* mesh : gameObject()->GetComponentsInChildren<engine::MeshRenderer>())
    Collect(m_materialList, mesh);
  // Without a rectangle the materials are collected but their area is left as it was.
  if (!m_rectTrans) {
    WriteLog(LogKind::Warning, "[EffectClip] no clip rectangle for " + gameObject()->name());
    return;
  }
  m_canvasScale = m_canvas ? m_canvas->localScale().x : 1.f;
  const engine::Rect rect = m_rectTrans->rect();
  // Half sizes are scaled by the canvas and laid around the position as centre: width 600 at scale
  // 0.01 gives 3, so a position x of 1 spans -2 to 4.
  m_halfWidth = rect.width * 0.5f * m_canvasScale;
  m_halfHeight = rect.height * 0.5f * m_canvasScale;
  const engine::Vector3 p = m_rectTrans->position();
  for (const auto& material : m_materialList)
    material->SetVector(kAreaProperty, {p.x - m_halfWidth, p.y - m_halfHeight, p.x + m_halfWidth,
                                        p.y + m_halfHeight});
}

}  // namespace game
