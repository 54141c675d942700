/*
 * Builds a ring of physics bodies round a centre body, ties them together with springs and copies
 * the rim's positions into the object's Spline each frame. Start calls Generate, which clears the
 * children and refills the lists of points and joints; ToggleSize then changes the ring only
 * through the lengths of those joints, and the physics moves the circles. Update does nothing
 * until `generated` is set, and it reads `points` in rim order, so that order decides the outline.
 */
#include "game/effects/blob_generator.h"

#include <cmath>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/data/reflection.h"
#include "engine/input/input.h"
#include "engine/physics/collider_2d.h"
#include "engine/physics/rigidbody_2d.h"
#include "engine/tween/tween.h"

namespace frostpick {

using engine::SpringJoint2D;
using engine::Vector3;

void BlobGenerator::Reflect(engine::Fields<BlobGenerator>& f) {
  f.Hidden("center", &BlobGenerator::center)
      .Hidden("points", &BlobGenerator::points)
      .Hidden("radialJoints", &BlobGenerator::radialJoints)
      .Hidden("outerRadialJoints", &BlobGenerator::outerRadialJoints)
      .Hidden("hoopJoints", &BlobGenerator::hoopJoints)
      .Hidden("generated", &BlobGenerator::generated)
      .Hidden("shrinked", &BlobGenerator::shrinked)
      .Field("quality", &BlobGenerator::quality)
      .Field("blobRadiusSmall", &BlobGenerator::blobRadiusSmall)
      .Field("blobRadiusBig", &BlobGenerator::blobRadiusBig)
      .Field("pointRadius", &BlobGenerator::pointRadius)
      .Field("centerRadius", &BlobGenerator::centerRadius)
      .Field("centerDampingRatio", &BlobGenerator::centerDampingRatio)
      .Field("centerFrequency", &BlobGenerator::centerFrequency)
      .Field("pointDampingRatio", &BlobGenerator::pointDampingRatio)
      .Field("pointFrequency", &BlobGenerator::pointFrequency)
      .Field("material", &BlobGenerator::material);
}

// With quality 10 and radius 1 this is 2 × sin(18°), about 0.618. ToggleSize works out the same
// chord for its hoop springs.
float BlobGenerator::CalculateSegmentSize(int quality, float radius) {
  return 2.0f * radius * std::sin(static_cast<float>(M_PI) / static_cast<float>(quality));
}

// The ring may exist already, since DraggableBlobCenter calls Generate itself when the flag is
// unset; a second build would destroy the centre it has equipped.
void BlobGenerator::Start() {
  if (!generated) Generate();
}

void BlobGenerator::Clear() {
  // A reference to the live list, which shrinks with each destruction; the joints sit on these
  // children and go with them.
  const auto& children = gameObject().children();
  // DestroyImmediate takes each child out of the list, so destroy from the back.
  for (size_t n = children.size(); n > 0 && !children.empty(); --n) engine::Object::DestroyImmediate(children.back().get());
  points.clear();
  radialJoints.clear();
  outerRadialJoints.clear();
  hoopJoints.clear();
}

engine::Transform& BlobGenerator::CreateCircle(float radius, const Vector3& pos) {
  engine::GameObject& g = engine::GameObject::Create("GameObject", &transform());
  auto* body = g.AddComponent<engine::Rigidbody2D>();
  auto* circle = g.AddComponent<engine::CircleCollider2D>();
  circle->SetRadius(radius);
  g.transform().SetLocalPosition(pos);
  body->SetSharedMaterial(material);
  g.SetLayer(kCircleLayer);
  return g.transform();
}

void BlobGenerator::Generate() {
  // Checked before Clear, so a refused call leaves an existing ring and its flags untouched.
  if (quality < 3) {
    engine::Log::Error("BlobGenerator on '" + gameObject().name() + "': quality " + std::to_string(quality) +
                       " is below 3, which makes no ring; nothing was generated");
    return;
  }
  Clear();
  generated = true;
  shrinked = false;
  engine::Transform& c = CreateCircle(centerRadius, Vector3(0.0f));
  c.gameObject().SetName("Center");
  center.Reset(&c);
  constexpr float kTwoPi = 6.2831855f;
  for (int i = 0; i < quality; ++i) {
    // Sine gives x and cosine y, so the angle runs clockwise from the top: with quality 10 and
    // radius 1, circle 0 sits at (0, 1) and circle 1, at 36°, at about (0.59, 0.81).
    const float angle = static_cast<float>(i) * kTwoPi / static_cast<float>(quality);
    engine::Transform& p =
        CreateCircle(pointRadius, Vector3(std::sin(angle) * blobRadiusBig, std::cos(angle) * blobRadiusBig, 0));
    p.gameObject().SetName("Point" + std::to_string(i));
    points.emplace_back(&p);
  }
  engine::GameObject& centerObject = c.gameObject();
  for (size_t i = 0; i < points.size(); ++i) {
    engine::Transform& cur = *points[i];
    // Circle 0 takes the last circle as its neighbour, which closes the ring.
    engine::Transform& prev = *points[i == 0 ? points.size() - 1 : i - 1];
    auto* curBody = cur.GetComponent<engine::Rigidbody2D>();

    auto* radial = centerObject.AddComponent<SpringJoint2D>();
    radial->SetConnectedBody(curBody);
    radial->SetDampingRatio(centerDampingRatio);
    radial->SetFrequency(centerFrequency);
    radialJoints.emplace_back(radial);

    auto* outer = centerObject.AddComponent<SpringJoint2D>();
    outer->SetConnectedBody(curBody);
    outer->SetDampingRatio(centerDampingRatio);
    outer->SetFrequency(centerFrequency);
    // Anchored on the centre body at the rim circle's starting place, so this spring pulls towards
    // that spot and not towards the centre itself.
    outer->SetAnchor({cur.localPosition().x, cur.localPosition().y});
    outerRadialJoints.emplace_back(outer);

    auto* hoop = cur.gameObject().AddComponent<SpringJoint2D>();
    hoop->SetConnectedBody(prev.GetComponent<engine::Rigidbody2D>());
    hoop->SetDampingRatio(pointDampingRatio);
    hoop->SetFrequency(pointFrequency);
    hoopJoints.emplace_back(hoop);
  }
}

void BlobGenerator::ToggleSize() {
  shrinked = !shrinked;
  const float r = shrinked ? blobRadiusSmall : blobRadiusBig;
  // The outer springs measure from anchors at the big radius: shrunk from 1.0 to 0.3, a rim circle
  // rests 0.7 away from its anchor, and at full size 0 away.
  const float outerTarget = shrinked ? blobRadiusBig - blobRadiusSmall : 0.0f;
  const float hoopTarget = std::sin(6.2831855f / static_cast<float>(quality) * 0.5f) * r * 2.0f;
  const auto tweenDistance = [](const engine::Ref<SpringJoint2D>& ref, float end) {
    SpringJoint2D* joint = ref.get();
    if (!joint) return;
    engine::Tween::To(
        *joint, [joint] { return joint->distance(); }, [joint](float d) { joint->SetDistance(d); }, end,
        kToggleSeconds);
  };
  for (const auto& j : radialJoints) tweenDistance(j, r);
  for (const auto& j : outerRadialJoints) tweenDistance(j, outerTarget);
  for (const auto& j : hoopJoints) tweenDistance(j, hoopTarget);
}

void BlobGenerator::Update() {
  if (!generated) return;
  if (engine::Input::GetMouseButtonDown(0)) ToggleSize();
  auto* spline = GetComponent<engine::Spline>();
  if (!spline) return;
  outline_.clear();
  for (const auto& p : points)
    if (p) outline_.push_back(p->position());
  // The last position goes in twice, so ten live circles give eleven points; back() needs the list
  // not to be empty.
  if (!outline_.empty()) outline_.push_back(outline_.back());
  spline->SetPoints(outline_, engine::SplineSpace::World);
  spline->SetClosed(true);
}

}  // namespace frostpick
