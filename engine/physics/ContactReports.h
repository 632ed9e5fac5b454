#pragma once
// Contact bookkeeping of the physics world: Box2D reports fixture contacts during the step;
// this class folds them into collider pairs (a capsule's three fixtures count as one collider),
// records the enter and exit transitions, and delivers them after the step, followed by one stay
// report for every pair that still touches, did not begin in this step and has a body awake.
//
// Reports go to every live component of each collider's object and, when the collider sits on
// a child of its rigid body, of the body's object too. Hooks may change the world (disable a
// collider, destroy an object): the exits that follow are delivered in the same pass.
#include <array>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include <box2d/b2_math.h>
#include <box2d/b2_world_callbacks.h>

class b2Body;

namespace engine {

class Collider2D;
class GameObject;

class ContactReporter : public b2ContactListener {
 public:
  ContactReporter();

  void BeginContact(b2Contact* contact) override;
  void EndContact(b2Contact* contact) override;

  // A new step begins: pairs that begin from now on report enter, not stay.
  void BeginStep() { ++step_; }
  // Delivers what the step recorded, then the stays, then whatever the hooks caused.
  void DeliverStep();
  // Delivers transitions recorded outside a step (a collider or body leaving the world), unless
  // a delivery is already under way, which then takes them along.
  void DeliverPending();

  bool IsTouching(const Collider2D* a, const Collider2D* b) const;
  std::size_t touchingPairCount() const { return index_.size(); }

 private:
  static constexpr int kContactsKept = 4;
  struct Pair {
    Collider2D* a = nullptr;  // the collider with the lower serial
    Collider2D* b = nullptr;
    std::uint32_t serial = 0;  // bumped whenever the slot is freed
    int touching = 0;          // touching fixture contacts
    bool live = false;
    bool trigger = false;
    std::uint64_t enterStep = 0;
    b2Vec2 enterVelocity{0.f, 0.f};  // b's velocity minus a's when they met
    std::array<b2Contact*, kContactsKept> contacts{};
    int contactCount = 0;
    // The colliders' bodies (fixed while the pair lives: a collider leaves its body only with
    // its fixtures, and so its contacts).
    b2Body* bodyA = nullptr;
    b2Body* bodyB = nullptr;
    // Which stays the objects its reports go to may take (Component::k...StayHook bits), as
    // of the counts in `takersSeen` (0: not yet looked).
    std::uint8_t takers = 0;
    std::uint64_t takersSeen = 0;
  };
  enum class Kind { Enter, Stay, Exit };
  struct Event {
    Kind kind;
    bool trigger;
    Collider2D* a;
    Collider2D* b;
    std::uint32_t slot;
    std::uint32_t serial;
  };

  static std::uint8_t StayTakers(const GameObject& go);
  static std::uint64_t StayTakersNow();
  static std::uint8_t StayTakers(Collider2D* c);
  static void RefreshStayTakers(Collider2D* c);
  static bool MayTakeStay(Pair& p, bool trigger);
  static std::uint64_t Key(const Collider2D* a, const Collider2D* b);
  void DeliverQueued();
  void Deliver(const Event& e);
  void DeliverSide(Kind kind, bool trigger, Collider2D* own, Collider2D* other, const Pair* pair);
  void DeliverTo(GameObject& go, Kind kind, bool trigger, Collider2D* own, Collider2D* other, const Pair* pair);
  // Runs `hook` on each live component of the object that may take the report.
  template <class Hook>
  void CallHooks(GameObject& go, Kind kind, std::uint8_t stayHook, const Hook& hook);

  std::vector<Pair> pairs_;
  std::vector<std::uint32_t> freeSlots_;
  std::unordered_map<std::uint64_t, std::uint32_t> index_;
  std::vector<Event> events_;
  std::vector<Event> stays_;
  std::uint64_t step_ = 0;
  bool delivering_ = false;
  bool stayTaken_ = false;  // a stay hook that is not the empty one ran in this delivery
};

}  // namespace engine
