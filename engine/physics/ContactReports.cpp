#include "engine/physics/ContactReports.h"

#include <box2d/b2_body.h>
#include <box2d/b2_collision.h>
#include <box2d/b2_contact.h>
#include <box2d/b2_fixture.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/physics/Rigidbody2D.h"

namespace engine {
namespace {

glm::vec2 ToGlm(const b2Vec2& v) { return {v.x, v.y}; }

}  // namespace

// Which stays some live component of the object has a hook for that is not yet known to be the
// empty one: Component::kTriggerStayHook and kCollisionStayHook bits.
std::uint8_t ContactReporter::StayTakers(const GameObject& go) {
  std::uint8_t takers = 0;
  for (const auto& c : go.components())
    if (c->IsAlive()) takers |= ~c->emptyHooks_ & (Component::kTriggerStayHook | Component::kCollisionStayHook);
  return takers;
}

// A note of who takes stays may say "none" only while no object gained a component since it was
// made. It may say "some" for a while after they went (destroyed, or their hook found empty):
// the delivery then finds nobody and the note is made again.
std::uint64_t ContactReporter::StayTakersNow() { return Component::attachedCount_ + 1; }

// The same for the objects the collider's reports go to, kept on the collider.
void ContactReporter::RefreshStayTakers(Collider2D* c) {
  const std::uint64_t now = StayTakersNow();
  if (c->stayTakersSeen_ == now) return;
  const GameObject& go = c->gameObject();
  c->stayTakers_ = StayTakers(go);
  const Rigidbody2D* rb = c->rigidbody_;
  c->bodyStayTakers_ = rb && &rb->gameObject() != &go ? StayTakers(rb->gameObject()) : 0;
  c->stayTakersSeen_ = now;
}

std::uint8_t ContactReporter::StayTakers(Collider2D* c) {
  RefreshStayTakers(c);
  return c->stayTakers_ | c->bodyStayTakers_;
}

// Stays come every step for every touching pair: one whose objects have no component to take
// them costs no more than this look, kept on the pair.
bool ContactReporter::MayTakeStay(Pair& p, bool trigger) {
  const std::uint64_t now = StayTakersNow();
  if (p.takersSeen != now) {
    p.takers = StayTakers(p.a) | StayTakers(p.b);
    p.takersSeen = now;
  }
  return p.takers & (trigger ? Component::kTriggerStayHook : Component::kCollisionStayHook);
}

ContactReporter::ContactReporter() {
  index_.reserve(1024);
  pairs_.reserve(256);
}

std::uint64_t ContactReporter::Key(const Collider2D* a, const Collider2D* b) {
  return (static_cast<std::uint64_t>(a->serial_) << 32) | b->serial_;
}

void ContactReporter::BeginContact(b2Contact* contact) {
  Collider2D* a = Collider2D::OfFixture(contact->GetFixtureA());
  Collider2D* b = Collider2D::OfFixture(contact->GetFixtureB());
  if (!a || !b) return;
  if (b->serial_ < a->serial_) std::swap(a, b);
  const std::uint64_t key = Key(a, b);
  auto it = index_.find(key);
  std::uint32_t slot;
  if (it == index_.end()) {
    if (!freeSlots_.empty()) {
      slot = freeSlots_.back();
      freeSlots_.pop_back();
    } else {
      slot = static_cast<std::uint32_t>(pairs_.size());
      pairs_.emplace_back();
    }
    index_.emplace(key, slot);
    Pair& p = pairs_[slot];
    p.a = a;
    p.b = b;
    p.touching = 0;
    p.contactCount = 0;
    p.bodyA = a->body_;
    p.bodyB = b->body_;
    p.takersSeen = 0;
    p.live = true;
    p.trigger = a->isTrigger_ || b->isTrigger_;
    p.enterStep = step_;
    // Velocities before the step resolves the contact, for the enter report.
    p.enterVelocity =
        contact->GetFixtureB()->GetBody()->GetLinearVelocity() - contact->GetFixtureA()->GetBody()->GetLinearVelocity();
    if (Collider2D::OfFixture(contact->GetFixtureA()) != a) p.enterVelocity = -p.enterVelocity;
    events_.push_back({Kind::Enter, p.trigger, a, b, slot, p.serial});
  } else {
    slot = it->second;
  }
  Pair& p = pairs_[slot];
  p.touching++;
  if (p.contactCount < kContactsKept) p.contacts[static_cast<std::size_t>(p.contactCount++)] = contact;
}

void ContactReporter::EndContact(b2Contact* contact) {
  Collider2D* a = Collider2D::OfFixture(contact->GetFixtureA());
  Collider2D* b = Collider2D::OfFixture(contact->GetFixtureB());
  if (!a || !b) return;
  if (b->serial_ < a->serial_) std::swap(a, b);
  auto it = index_.find(Key(a, b));
  if (it == index_.end()) return;
  const std::uint32_t slot = it->second;
  Pair& p = pairs_[slot];
  for (int i = 0; i < p.contactCount; ++i)
    if (p.contacts[static_cast<std::size_t>(i)] == contact) {
      p.contacts[static_cast<std::size_t>(i)] = p.contacts[static_cast<std::size_t>(--p.contactCount)];
      break;
    }
  if (--p.touching > 0) return;
  events_.push_back({Kind::Exit, p.trigger, a, b, slot, p.serial});
  p.live = false;
  p.serial++;
  p.contactCount = 0;
  index_.erase(it);
  freeSlots_.push_back(slot);
}

bool ContactReporter::IsTouching(const Collider2D* a, const Collider2D* b) const {
  if (!a || !b || a == b || !a->serial_ || !b->serial_) return false;
  if (b->serial_ < a->serial_) std::swap(a, b);
  return index_.count(Key(a, b)) > 0;
}

void ContactReporter::DeliverStep() {
  if (delivering_) return;
  delivering_ = true;
  DeliverQueued();
  // One stay per pair that touches and began before this step. The list is taken first: hooks
  // may end pairs (their slots are then recognised by the bumped serial).
  stays_.clear();
  for (std::uint32_t i = 0; i < pairs_.size(); ++i) {
    const Pair& p = pairs_[i];
    // Sleeping bodies (and static ones, which never wake) get no stays.
    if (p.live && p.enterStep != step_ && (p.bodyA->IsAwake() || p.bodyB->IsAwake()))
      stays_.push_back({Kind::Stay, p.trigger, p.a, p.b, i, p.serial});
  }
  for (std::size_t i = 0; i < stays_.size(); ++i) {
    const Event e = stays_[i];
    Pair& p = pairs_[e.slot];
    if (p.live && p.serial == e.serial && MayTakeStay(p, e.trigger)) {
      stayTaken_ = false;
      Deliver(e);
      if (!stayTaken_) p.takersSeen = e.a->stayTakersSeen_ = e.b->stayTakersSeen_ = 0;
    }
    DeliverQueued();
  }
  delivering_ = false;
}

void ContactReporter::DeliverPending() {
  if (delivering_ || events_.empty()) return;
  delivering_ = true;
  DeliverQueued();
  delivering_ = false;
}

void ContactReporter::DeliverQueued() {
  // Hooks may append events while this runs: go by index, and clear only at the end.
  for (std::size_t i = 0; i < events_.size(); ++i) {
    const Event e = events_[i];
    Deliver(e);
  }
  events_.clear();
}

void ContactReporter::Deliver(const Event& e) {
  const Pair* pair = nullptr;
  if (e.kind != Kind::Exit) {
    const Pair& p = pairs_[e.slot];
    if (p.live && p.serial == e.serial) pair = &p;
  }
  DeliverSide(e.kind, e.trigger, e.a, e.b, pair);
  DeliverSide(e.kind, e.trigger, e.b, e.a, pair);
}

void ContactReporter::DeliverSide(Kind kind, bool trigger, Collider2D* own, Collider2D* other, const Pair* pair) {
  // A stay goes only where the note kept on the collider does not say "none", looked at just
  // before each object: the hooks of the first may have added components to the second.
  const std::uint8_t stayHook = trigger ? Component::kTriggerStayHook : Component::kCollisionStayHook;
  const bool stay = kind == Kind::Stay;
  GameObject& go = own->gameObject();
  if (stay) RefreshStayTakers(own);
  if (!stay || (own->stayTakers_ & stayHook)) DeliverTo(go, kind, trigger, own, other, pair);
  // A collider on a child of its body also reports to the body's object.
  Rigidbody2D* rb = own->rigidbody_;
  if (!rb || &rb->gameObject() == &go) return;
  if (stay) RefreshStayTakers(own);
  if (!stay || (own->bodyStayTakers_ & stayHook)) DeliverTo(rb->gameObject(), kind, trigger, own, other, pair);
}

template <class Hook>
void ContactReporter::CallHooks(GameObject& go, Kind kind, std::uint8_t stayHook, const Hook& hook) {
  // Components added by a hook join in; go by index.
  const auto& components = go.components();
  for (std::size_t i = 0; i < components.size(); ++i) {
    Component* c = components[i].get();
    if (!c->IsAlive() || (kind == Kind::Stay && (c->emptyHooks_ & stayHook))) continue;
    Engine::Guarded(c, [&] { hook(c); });
    if (kind == Kind::Stay && !(c->emptyHooks_ & stayHook)) stayTaken_ = true;
    if (!go.IsAlive()) break;
  }
}

void ContactReporter::DeliverTo(GameObject& go, Kind kind, bool trigger, Collider2D* own, Collider2D* other,
                                const Pair* pair) {
  if (!go.IsAlive() || !go.activeNow()) return;
  const std::uint8_t stayHook = trigger ? Component::kTriggerStayHook : Component::kCollisionStayHook;
  if (trigger) {
    CallHooks(go, kind, stayHook, [&](Component* c) {
      if (kind == Kind::Enter) c->OnTriggerEnter2D(other);
      else if (kind == Kind::Stay) c->OnTriggerStay2D(other);
      else c->OnTriggerExit2D(other);
    });
    return;
  }
  // Made only for collisions: it is large, and trigger reports come far more often.
  Collision2D collision;
  collision.collider = other;
  collision.otherCollider = own;
  collision.rigidbody = other->rigidbody_;
  collision.otherRigidbody = own->rigidbody_;
  if (kind == Kind::Enter && pair) {
    collision.relativeVelocity = ToGlm(own == pair->a ? pair->enterVelocity : -pair->enterVelocity);
  } else {
    const b2Vec2 vOther = other->body_ ? other->body_->GetLinearVelocity() : b2Vec2_zero;
    const b2Vec2 vOwn = own->body_ ? own->body_->GetLinearVelocity() : b2Vec2_zero;
    collision.relativeVelocity = ToGlm(vOther - vOwn);
  }
  if (pair)
    for (int i = 0; i < pair->contactCount; ++i) {
      b2Contact* c = pair->contacts[static_cast<std::size_t>(i)];
      const b2Manifold* m = c->GetManifold();
      b2WorldManifold wm;
      c->GetWorldManifold(&wm);
      // Box2D's normal points from fixture A to B; reports point towards the receiver.
      const bool ownIsA = Collider2D::OfFixture(c->GetFixtureA()) == own;
      const b2Vec2 n = ownIsA ? -wm.normal : wm.normal;
      for (int k = 0; k < m->pointCount && collision.contactCount < Collision2D::kMaxContacts; ++k) {
        ContactPoint2D& cp = collision.contacts[static_cast<std::size_t>(collision.contactCount++)];
        cp.point = ToGlm(wm.points[k]);
        cp.normal = ToGlm(n);
        cp.separation = wm.separations[k];
        cp.normalImpulse = m->points[k].normalImpulse;
        cp.tangentImpulse = m->points[k].tangentImpulse;
      }
    }
  CallHooks(go, kind, stayHook, [&](Component* c) {
    if (kind == Kind::Enter) c->OnCollisionEnter2D(collision);
    else if (kind == Kind::Stay) c->OnCollisionStay2D(collision);
    else c->OnCollisionExit2D(collision);
  });
}

}  // namespace engine
