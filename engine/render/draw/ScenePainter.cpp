#include "engine/render/draw/ScenePainter.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "engine/anim/ParticleSystem.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screen.h"
#include "engine/res/AssetCatalogue.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/TextMetrics.h"

namespace engine {
namespace {

constexpr int kSegments = 10;    // around a capsule or a ring
constexpr int kBurstSpikes = 8;  // points of a burst's star
constexpr float kReferenceHeight = static_cast<float>(Screen::kDefaultHeight);
constexpr float kMinLabelSize = 10.f;  // smaller labels are left out
constexpr int kLabelTries = 3;         // places tried above a covered label

// The camera's projection as Camera::WorldToScreenPoint makes it, with the pose taken once.
struct View {
  Matrix4x4 toCamera;  // world to camera space: x right, y up, z forward
  Rect pixels;
  Vector2 half;  // half extents of the view at distance 1 (or at any, orthographic)
  bool ortho = false;
  float nearZ = 0.f, farZ = 0.f;
  Vector3 position, forward;

  explicit View(const Camera& c) {
    const Transform* t = c.transform();
    toCamera = Matrix4x4::TRS(t->position(), t->rotation(), Vector3::one()).inverse();
    pixels = c.pixelRect();
    ortho = c.orthographic;
    const float halfH =
        ortho ? c.orthographicSize
              : std::tan(Mathf::Clamp(c.fieldOfView, 1e-3f, 179.f) * 0.5f * Mathf::Deg2Rad);
    half = {halfH * c.aspect(), halfH};
    nearZ = c.nearClipPlane;
    farZ = c.farClipPlane;
    position = t->position();
    forward = t->forward();
  }

  Vector3 ToCamera(Vector3 world) const { return toCamera.MultiplyPoint3x4(world); }
  bool InFront(Vector3 cam) const { return cam.z >= nearZ; }
  // The screen point of a camera-space point in front of the near plane.
  Vector2 ToScreen(Vector3 cam) const {
    const float sx = ortho ? half.x : half.x * cam.z;
    const float sy = ortho ? half.y : half.y * cam.z;
    return {pixels.x + (cam.x / sx + 1.f) * 0.5f * pixels.width,
            pixels.y + (cam.y / sy + 1.f) * 0.5f * pixels.height};
  }
  // Pixels per world unit at a camera-space depth.
  float Scale(float depth) const { return pixels.height / (2.f * half.y * (ortho ? 1.f : depth)); }
  // Whether a face turns towards the camera (faces seen edge on are left out).
  bool Faces(Vector3 normal, Vector3 centre) const {
    return Vector3::Dot(normal, ortho ? forward : (centre - position).normalized()) < -1e-4f;
  }
};

// How one renderer is drawn.
struct Look {
  ModelShape shape = ModelShape::Box;
  Color color;
  std::string label;
};

// Everything one camera shows, collected and then painted back to front.
class Batch {
 public:
  Batch(const ScenePainter& painter, const Camera& camera)
      : view_(camera),
        light_(painter.lightDirection.normalized()),
        ambient_(Mathf::Clamp01(painter.ambient)),
        labelSize_(painter.labelSize * view_.pixels.height / kReferenceHeight) {}

  void Model(const Renderer& r) {
    Look look;
    const auto material = r.sharedMaterial();
    const ModelAsset* model = material && !material->name.empty()
                                  ? AssetCatalogue::Main().FindModel(material->name)
                                  : nullptr;
    if (model) {
      look.shape = model->shape;
      look.color = model->color;
      look.label = model->label;
    } else {
      static const Color kDefault = ModelAsset().color;
      look.color = kDefault;
      if (material && material->HasProperty("_Color")) look.color = material->GetColor("_Color");
    }
    // The renderer's own label goes on a line under the model's, so crowded labels stay narrow.
    if (!r.label.empty()) look.label += (look.label.empty() ? "" : "\n") + r.label;
    const Matrix4x4& world = r.transform()->localToWorldMatrix();
    const Bounds& b = r.localBounds;
    const std::size_t before = items_.size();
    nearest_ = 1e30f;
    if (look.shape == ModelShape::Box) {
      Box(world, b, look.color);
    } else {
      const float cap = look.shape == ModelShape::Sphere
                            ? b.extents.y
                            : std::min({b.extents.x, b.extents.z, b.extents.y});
      Capsule(world, b, cap, look.color);
    }
    if (!look.label.empty() && items_.size() > before) Label(world, b, look.label);
  }

  void Effect(const ParticleSystem& ps) {
    if (!ps.isPlaying() && !ps.isPaused()) return;
    if (ps.isPlaying() && !ps.isEmitting()) return;  // still in its start delay
    static const EffectAsset fallback;
    const EffectAsset* e =
        ps.effect().empty() ? nullptr : AssetCatalogue::Main().FindEffect(ps.effect());
    if (!e) e = &fallback;
    const float duration = ps.main.duration;
    const float t = duration > 0.f ? Mathf::Clamp01(ps.time() / duration) : 0.f;
    const Transform* tr = ps.transform();
    const Vector3 at = tr->position();
    const Vector3 scale = tr->lossyScale();
    const float radius =
        e->radius * std::max({std::fabs(scale.x), std::fabs(scale.y), std::fabs(scale.z)});
    switch (e->shape) {
      case EffectShape::Burst:
        Burst(at, radius, t, e->color);
        break;
      case EffectShape::Ball:
        Ball(at, radius, e->color);
        break;
      case EffectShape::Ring:
        Ring(at, radius, t, e->color);
        break;
    }
  }

  void Emit(DrawList& list) {
    Declutter();
    std::stable_sort(items_.begin(), items_.end(), [](const Item& a, const Item& b) {
      return a.key != b.key ? a.key > b.key : a.mean > b.mean;
    });
    for (const Item& item : items_) {
      if (item.label >= 0) {
        const LabelItem& l = labels_[static_cast<std::size_t>(item.label)];
        if (l.hidden) continue;
        list.FillRect(l.box, Color(0.f, 0.f, 0.f, 0.45f));
        list.Text(l.box, l.text,
                  {.size = l.size,
                   .color = Color::white(),
                   .bold = true,
                   .horizontal = DrawAlign::Center,
                   .vertical = DrawAlign::Center,
                   .wrap = false});
        continue;
      }
      const Vector2* p = &points_[static_cast<std::size_t>(item.first)];
      for (int i = 1; i + 1 < item.count; ++i)
        list.Triangle({p[0], item.color}, {p[i], item.color}, {p[i + 1], item.color});
    }
  }

 private:
  struct Item {
    float key = 0.f;           // the farthest point's depth: painted from the largest
    float mean = 0.f;          // then from the largest mean depth
    int first = 0, count = 0;  // a convex fan in points_
    Color color;
    int label = -1;  // a label in labels_ instead
  };
  struct LabelItem {
    Rect box;
    std::string text;
    int size = 0;
    bool hidden = false;
  };

  // Labels that would cover one another, nearest first: a repeat of a label already placed
  // (the persons of one squad) is left out, another text moves up above it, and is left out
  // when no free place is found close by.
  void Declutter() {
    std::vector<const Item*> order;
    for (const Item& item : items_)
      if (item.label >= 0) order.push_back(&item);
    std::stable_sort(order.begin(), order.end(),
                     [](const Item* a, const Item* b) { return a->key < b->key; });
    std::vector<const LabelItem*> placed;
    for (const Item* item : order) {
      LabelItem& l = labels_[static_cast<std::size_t>(item->label)];
      for (int tries = 0;; ++tries) {
        const auto hit = std::find_if(placed.begin(), placed.end(),
                                      [&](const LabelItem* p) { return p->box.Overlaps(l.box); });
        if (hit == placed.end()) break;
        if (tries == kLabelTries || (*hit)->text == l.text) {
          l.hidden = true;
          break;
        }
        l.box.y = (*hit)->box.yMax() + 1.f;
      }
      if (!l.hidden) placed.push_back(&l);
    }
  }

  // A flat polygon of camera-space points (a fan from the first); left out unless every point is
  // in front of the near plane and some before the far one.
  void Flat(const Vector3* cam, int n, Color color) {
    if (n < 3 || color.a <= 0.f) return;
    float key = -1e30f, sum = 0.f, nearest = 1e30f;
    for (int i = 0; i < n; ++i) {
      if (!view_.InFront(cam[i])) return;
      key = std::max(key, cam[i].z);
      nearest = std::min(nearest, cam[i].z);
      sum += cam[i].z;
    }
    if (nearest > view_.farZ) return;
    Item item;
    item.key = key;
    item.mean = sum / static_cast<float>(n);
    item.first = static_cast<int>(points_.size());
    item.count = n;
    item.color = color;
    Vector2 lo(1e30f, 1e30f), hi(-1e30f, -1e30f);
    for (int i = 0; i < n; ++i) {
      const Vector2 p = view_.ToScreen(cam[i]);
      lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
      hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
      points_.push_back(p);
    }
    const Rect& px = view_.pixels;
    if (hi.x < px.xMin() || lo.x > px.xMax() || hi.y < px.yMin() || lo.y > px.yMax()) {
      points_.resize(static_cast<std::size_t>(item.first));  // off the view
      return;
    }
    items_.push_back(item);
    nearest_ = std::min(nearest_, nearest);
  }

  // A face of a solid whose centre is `inside`: shaded by the light, left out when turned away.
  void Face(const Vector3* world, int n, Vector3 inside, Color base) {
    Vector3 normal, centre;
    for (int i = 0; i < n; ++i) {  // Newell's normal: sound for fans with a repeated point
      const Vector3 a = world[i], b = world[(i + 1) % n];
      normal +=
          Vector3((a.y - b.y) * (a.z + b.z), (a.z - b.z) * (a.x + b.x), (a.x - b.x) * (a.y + b.y));
      centre += a;
    }
    centre /= static_cast<float>(n);
    normal = normal.normalized();
    if (normal == Vector3::zero()) return;
    if (Vector3::Dot(normal, centre - inside) < 0.f) normal = -normal;
    if (!view_.Faces(normal, centre)) return;
    const float lit = std::max(0.f, -Vector3::Dot(normal, light_));
    const float shade = ambient_ + (1.f - ambient_) * lit;
    const Color c(base.r * shade, base.g * shade, base.b * shade, base.a);
    Vector3 cam[2 * kSegments + 2];
    for (int i = 0; i < n; ++i) cam[i] = view_.ToCamera(world[i]);
    Flat(cam, n, c);
  }

  void Box(const Matrix4x4& world, const Bounds& b, Color color) {
    const Vector3 lo = b.min(), hi = b.max();
    Vector3 corner[8];
    for (int i = 0; i < 8; ++i)
      corner[i] = world.MultiplyPoint3x4(
          {(i & 1) ? hi.x : lo.x, (i & 2) ? hi.y : lo.y, (i & 4) ? hi.z : lo.z});
    static constexpr int kFaces[6][4] = {{0, 2, 6, 4}, {1, 5, 7, 3}, {0, 4, 5, 1},
                                         {2, 3, 7, 6}, {0, 1, 3, 2}, {4, 6, 7, 5}};
    const Vector3 inside = world.MultiplyPoint3x4(b.center);
    for (const auto& f : kFaces) {
      const Vector3 quad[4] = {corner[f[0]], corner[f[1]], corner[f[2]], corner[f[3]]};
      Face(quad, 4, inside, color);
    }
  }

  // An upright capsule filling the bounds, its end caps `cap` high (half the height: a ball).
  void Capsule(const Matrix4x4& world, const Bounds& b, float cap, Color color) {
    constexpr int kRings = 6;
    // Height over the bottom and the share of the full radius of each ring, bottom to top.
    const float h = b.size().y;
    const float s = std::sqrt(0.5f);
    const float ringY[kRings] = {0.f, cap * (1.f - s), cap, h - cap, h - cap * (1.f - s), h};
    const float ringR[kRings] = {0.f, s, 1.f, 1.f, s, 0.f};
    Vector3 ring[kRings][kSegments];
    for (int k = 0; k < kRings; ++k)
      for (int i = 0; i < kSegments; ++i) {
        const float a = 2.f * Mathf::PI * static_cast<float>(i) / kSegments;
        ring[k][i] = world.MultiplyPoint3x4({b.center.x + b.extents.x * ringR[k] * std::cos(a),
                                             b.min().y + ringY[k],
                                             b.center.z + b.extents.z * ringR[k] * std::sin(a)});
      }
    const Vector3 inside = world.MultiplyPoint3x4(b.center);
    for (int k = 0; k + 1 < kRings; ++k) {
      if (ringY[k + 1] - ringY[k] < 1e-4f) continue;  // a ball has no straight middle
      for (int i = 0; i < kSegments; ++i) {
        const int j = (i + 1) % kSegments;
        Vector3 face[4];
        int n = 0;
        face[n++] = ring[k][i];
        if (ringR[k] > 0.f) face[n++] = ring[k][j];
        face[n++] = ring[k + 1][j];
        if (ringR[k + 1] > 0.f) face[n++] = ring[k + 1][i];
        Face(face, n, inside, color);
      }
    }
  }

  // The model's label, over its top; no larger than half the model's height on the screen.
  void Label(const Matrix4x4& world, const Bounds& b, const std::string& text) {
    const Vector3 top = view_.ToCamera(world.MultiplyPoint3x4({b.center.x, b.max().y, b.center.z}));
    const Vector3 foot =
        view_.ToCamera(world.MultiplyPoint3x4({b.center.x, b.min().y, b.center.z}));
    if (!view_.InFront(top) || !view_.InFront(foot)) return;
    const Vector2 at = view_.ToScreen(top);
    const float tall = Vector2::Distance(at, view_.ToScreen(foot));
    const float size = std::min(labelSize_, 0.5f * tall);
    if (size < kMinLabelSize) return;
    const int fontSize = static_cast<int>(std::lround(size));
    const TextMetrics& metrics = TextMetrics::current();
    float w = 0.f;
    int lines = 0;
    for (std::size_t from = 0; from <= text.size(); ++lines) {
      const std::size_t to = std::min(text.find('\n', from), text.size());
      w = std::max(
          w, metrics.LineWidth(std::string_view(text).substr(from, to - from), fontSize, true));
      from = to + 1;
    }
    w += 0.6f * size;
    const float hgt = metrics.LineHeight(fontSize, 1.f) * static_cast<float>(lines) + 0.2f * size;
    Item item;
    item.key = item.mean = nearest_ - 1e-3f;  // over the model's own faces
    item.label = static_cast<int>(labels_.size());
    labels_.push_back({Rect(at.x - w * 0.5f, at.y + 0.15f * size, w, hgt), text, fontSize});
    items_.push_back(item);
  }

  // A star that grows from a third of the radius and fades over the effect's cycle.
  void Burst(Vector3 at, float radius, float t, Color color) {
    const Vector3 c = view_.ToCamera(at);
    if (!view_.InFront(c)) return;
    const float r = radius * (0.35f + 0.65f * t);
    Color outer = color;
    outer.a *= 1.f - t;
    Star(c, r, outer, 0.45f);
    Color core = Color::Lerp(color, Color::white(), 0.6f);
    core.a *= (1.f - t) * (1.f - t);
    Star(c, 0.5f * r, core, 0.7f);
  }

  // A shot in flight: a disc with a lighter middle.
  void Ball(Vector3 at, float radius, Color color) {
    const Vector3 c = view_.ToCamera(at);
    if (!view_.InFront(c)) return;
    Star(c, radius, color, 1.f);
    Star(c, radius * 0.5f, Color::Lerp(color, Color::white(), 0.5f), 1.f);
  }

  // A billboard star of `kBurstSpikes` points at camera-space `c` (inner = 1: a disc).
  void Star(Vector3 c, float radius, Color color, float inner) {
    if (color.a <= 0.f) return;
    const float r = radius * view_.Scale(c.z);  // pixels
    const Vector2 mid = view_.ToScreen(c);
    Item item;
    item.key = item.mean = c.z - 1e-3f;
    item.first = static_cast<int>(points_.size());
    item.color = color;
    points_.push_back(mid);
    constexpr int n = 2 * kBurstSpikes;
    for (int i = 0; i <= n; ++i) {
      const float a = 2.f * Mathf::PI * static_cast<float>(i % n) / n;
      const float ri = (i % 2) ? r * inner : r;
      points_.push_back({mid.x + ri * std::cos(a), mid.y + ri * std::sin(a)});
    }
    item.count = n + 2;
    items_.push_back(item);
  }

  // A ring lying on the ground around `at`, its strength pulsing over the cycle.
  void Ring(Vector3 at, float radius, float t, Color color) {
    Color c = color;
    c.a *= 0.65f + 0.35f * std::cos(2.f * Mathf::PI * t);
    for (int i = 0; i < kSegments * 2; ++i) {
      const float a0 = Mathf::PI * static_cast<float>(i) / kSegments;
      const float a1 = Mathf::PI * static_cast<float>(i + 1) / kSegments;
      const Vector3 quad[4] = {
          view_.ToCamera(at + Vector3(std::cos(a0), 0.f, std::sin(a0)) * radius),
          view_.ToCamera(at + Vector3(std::cos(a1), 0.f, std::sin(a1)) * radius),
          view_.ToCamera(at + Vector3(std::cos(a1), 0.f, std::sin(a1)) * (0.78f * radius)),
          view_.ToCamera(at + Vector3(std::cos(a0), 0.f, std::sin(a0)) * (0.78f * radius))};
      Flat(quad, 4, c);
    }
  }

  View view_;
  Vector3 light_;
  float ambient_;
  float labelSize_;
  float nearest_ = 1e30f;  // depth of the nearest point of the model being drawn
  std::vector<Item> items_;
  std::vector<Vector2> points_;
  std::vector<LabelItem> labels_;
};

DrawPass* PassOf(Frame& frame, const RenderTexturePtr& target) {
  for (DrawPass& p : frame.passes)
    if (p.target == target) return &p;
  return nullptr;
}

}  // namespace

std::vector<Camera*> ScenePainter::DrawOrder() {
  std::vector<Camera*> cams = Camera::allCameras();
  std::stable_sort(cams.begin(), cams.end(),
                   [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
  return cams;
}

void ScenePainter::Paint(Frame& frame) const {
  for (const Camera* camera : DrawOrder()) PaintCamera(*camera, frame);
}

void ScenePainter::PaintCamera(const Camera& camera, Frame& frame) const {
  if (!camera.gameObject()) return;
  const RenderTexturePtr& target = camera.targetTexture();
  const bool first = PassOf(frame, target) == nullptr;
  const bool clears = camera.clearFlags == CameraClearFlags::SolidColor ||
                      camera.clearFlags == CameraClearFlags::Skybox;
  Color background = camera.backgroundColor;
  if (!target) background.a = 1.f;  // the screen shows no alpha
  DrawList& list = target ? frame.Target(target, background)
                          : frame.Screen(Screen::width(), Screen::height(), background);
  DrawPass& pass = *PassOf(frame, target);
  const Rect pixels = camera.pixelRect();
  if (pixels.width <= 0.f || pixels.height <= 0.f) return;
  if (first) {
    pass.clear = true;
    pass.clearColor = clears ? background : (target ? Color::clear() : Color::black());
  }
  const bool whole = pixels.x <= 0.f && pixels.y <= 0.f &&
                     pixels.xMax() >= static_cast<float>(pass.width) &&
                     pixels.yMax() >= static_cast<float>(pass.height);
  if (!whole) list.PushClip(pixels);
  if (!first && clears) list.FillRect(pixels, background);

  Batch batch(*this, camera);
  for (const Renderer* r : Renderer::All()) {
    if (!r->isVisible()) continue;
    const GameObject* go = r->gameObject();
    const int layer = go->layer();
    if (layer < 0 || layer > 31 || !(camera.cullingMask & (1 << layer))) continue;
    if (dynamic_cast<const ParticleSystemRenderer*>(r)) {
      if (const auto* ps = go->GetComponent<ParticleSystem>()) batch.Effect(*ps);
    } else {
      batch.Model(*r);
    }
  }
  batch.Emit(list);
  if (!whole) list.PopClip();
}

}  // namespace engine
