/*
 * Runs the game loop: turns real time into frames, calls component hooks in a fixed order, steps
 * coroutine routines, and frees what was destroyed. A new component waits in `newcomers` until a
 * merge sorts it into `components`; it joins the per-hook lists once it is both merged and
 * started. Destruction first sets marks, and the hooks and the freeing follow in FreeDestroyed, so
 * raw pointers in the lists stay valid while a frame's hooks run. Routines work alike: stopping
 * sets a flag, and SweepRoutines destroys the coroutine at the end of the frame. Free functions
 * reach this state through the one current engine.
 */
#include "engine/core/Engine.h"

#include <algorithm>
#include <chrono>
#include <cmath>

#include "engine/core/Application.h"
#include "engine/core/EngineImpl.h"
#include "engine/core/FrameStats.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"

namespace engine {
namespace {
Engine* g_current = nullptr;

// A function-local static is built on first use, so registering during static initialisation works
// whatever order the translation units initialise in.
std::vector<std::function<void()>>& RunStateResets() {
  static std::vector<std::function<void()>> resets;
  return resets;
}
}  // namespace

// The constant result lets a call serve as the initialiser of a static variable. Resets stay
// registered for the life of the process and run again for each new engine.
bool Engine::AddRunStateReset(std::function<void()> reset) {
  RunStateResets().push_back(std::move(reset));
  return true;
}

Engine& Engine::Current() {
  if (!g_current) throw std::logic_error("no engine is running");
  return *g_current;
}
bool Engine::HasCurrent() { return g_current != nullptr; }
Engine::Impl& EngineState() { return Engine::Current().impl(); }

void Engine::ReportHookException(const Object* who, const char* what) {
  std::string text = std::string(what);
  if (who) text = who->DisplayText() + ": " + text;
  Log::Exception(text);
}

// A second engine throws before touching `g_current`. Its destructor does not run then, so the
// running engine stays current.
Engine::Engine() : impl_(std::make_unique<Impl>()) {
  if (g_current) throw std::logic_error("only one engine may run at a time");
  // Set before the resets below, so that a reset may already call Current().
  g_current = this;
  Time::Internal() = Time::State{};
  Input::Reset();
  for (const auto& reset : RunStateResets()) reset();
  impl_->scenes.push_back({Impl::kKeptAcrossLoads, "DontDestroyOnLoad", -1, true});
  // An empty scene to start in, so objects made before any load have a home.
  impl_->scenes.push_back({impl_->nextSceneHandle, "", -1, true});
  // The post-increment makes the scene just pushed the active one and moves the counter on to the
  // next free handle.
  impl_->activeScene = impl_->nextSceneHandle++;
}

Engine::~Engine() {
  // Everything goes, kept objects too, with their hooks, before the systems they may use.
  for (auto& go : impl_->objects)
    if (go->IsAlive() && !go->transform().parent()) impl_->MarkDestroyed(go.get());
  impl_->FreeDestroyed();
  // Coroutine frames go before the objects, since their locals may still refer to those objects.
  for (auto& r : impl_->routines)
    if (r->top) r->top.destroy();
  impl_->routines.clear();
  impl_->objects.clear();
  systems_.clear();
  Input::Reset();
  // The frame rate a level set goes with its run: the next run starts at the one it is given.
  Application::SetTargetFrameRate(-1);
  // Cleared last: the hooks and destructors above may still ask for the current engine.
  g_current = nullptr;
}

void Engine::AddSystem(std::unique_ptr<EngineSystem> system) {
  systems_.push_back(std::move(system));
  // The stable sort keeps systems of equal Order() in the order they were added.
  std::stable_sort(systems_.begin(), systems_.end(),
                   [](const auto& a, const auto& b) { return a->Order() < b->Order(); });
}

void Engine::SetApplicationPaused(bool paused) {
  if (paused == paused_) return;
  paused_ = paused;
  impl_->ForEachLive(0, [&](Component* c) { Guarded(c, [&] { c->OnApplicationPause(paused); }); });
  for (auto& s : systems_) s->OnApplicationPause(paused);
}

// Calls `f` on started, enabled components in execution order. Hook 0 walks every merged
// component; hook bits 1, 2 and 4 walk the list kept for that hook. State is tested just before
// each call, so a component disabled or destroyed by an earlier one is skipped.
template <class F>
void Engine::Impl::ForEachLive(std::uint8_t hook, F&& f) {
  if (hook == 0) {
    for (std::size_t i = 0; i < components.size(); ++i) {
      Component* c = components[i];
      if (c->IsAlive() && c->started_ && c->isActiveAndEnabled()) f(c);
    }
    return;
  }
  // Bits 1, 2 and 4 map to lists 0, 1 and 2, matching the shift in ListForHooks.
  std::vector<Component*>& list = hookLists[hook == 4 ? 2 : hook - 1];  // hooks 1, 2, 4
  bool foundEmpty = false;
  for (std::size_t i = 0; i < list.size(); ++i) {
    Component* c = list[i];
    if (c->emptyHooks_ & hook) continue;
    if (c->IsAlive() && c->started_ && c->isActiveAndEnabled()) {
      f(c);
      // Read after the call, because the bit may be set during it. Erasing waits until the loop is
      // over, or the shifted indices would skip a component.
      foundEmpty |= (c->emptyHooks_ & hook) != 0;
    }
  }
  // The empty hook ran once: the component leaves the list for good.
  if (foundEmpty) std::erase_if(list, [hook](Component* c) { return (c->emptyHooks_ & hook) != 0; });
}

void Engine::RunFrame(float realDelta) {
  using Clock = std::chrono::steady_clock;
  if (frameStats_) frameStats_->BeginFrame();
  const Clock::time_point started = frameStats_ ? Clock::now() : Clock::time_point{};
  RunFrameSteps(realDelta);
  if (frameStats_) frameStats_->Add(std::chrono::duration<double>(Clock::now() - started).count());
}

// `realtime` takes the raw delta while the other clocks take the capped one. With a
// maximumDeltaTime of 0.1 and a timeScale of 0.5, a 0.5 s hitch adds 0.5 to realtime, 0.1 to
// unscaledTime and 0.05 to time.
void Engine::RunFrameSteps(float realDelta) {
  Impl& m = *impl_;
  Time::State& t = Time::Internal();
  if (realDelta < 0) realDelta = 0;
  t.frameCount++;
  t.realtime += realDelta;
  t.unscaledDeltaTime = std::min(realDelta, t.maximumDeltaTime);
  t.deltaTime = t.unscaledDeltaTime * t.timeScale;
  // The first frame has no history and takes its delta as it is. Later ones blend: 0.010 before
  // and 0.020 now give 0.012.
  t.smoothDeltaTime = t.frameCount == 1 ? t.deltaTime : t.smoothDeltaTime * 0.8f + t.deltaTime * 0.2f;
  t.unscaledTime += t.unscaledDeltaTime;
  t.time += t.deltaTime;

  // 1. Input.
  std::vector<InputEvent> events;
  if (input_) input_->Poll(t.frameCount, events);
  Input::BeginFrame(events);

  m.MergeNewcomers();
  m.RunStarts();

  // 2. Physics steps while the accumulator holds a step.
  double& accumulator = t.physicsAccumulator;
  accumulator += t.deltaTime;
  const float frameDelta = t.deltaTime;
  // With steps of 0.02, an accumulator of 0.05 runs two steps and carries 0.01 over. The 1e-9
  // keeps rounding error from delaying a step that is due, and a step of zero or less runs none
  // instead of looping forever.
  while (accumulator + 1e-9 >= t.fixedDeltaTime && t.fixedDeltaTime > 0) {
    accumulator -= t.fixedDeltaTime;
    t.fixedTime += t.fixedDeltaTime;
    t.fixedStepCount++;
    t.inFixedStep = true;
    // Code run inside the step reads the step length as deltaTime; the frame's own value is put
    // back after the step.
    t.deltaTime = t.fixedDeltaTime;
    m.StepRoutines(RoutinePhase::Fixed);
    m.MergeNewcomers();
    m.RunStarts();
    m.ForEachLive(Component::kFixedUpdateHook, [](Component* c) { Guarded(c, [c] { c->FixedUpdate(); }); });
    for (auto& s : systems_) s->FixedStep(t.fixedDeltaTime);
    t.inFixedStep = false;
    t.deltaTime = frameDelta;
  }

  // Picks up components made during the fixed steps, so they get Start and their first Update in
  // this frame.
  m.MergeNewcomers();
  m.RunStarts();

  // 3. Update.
  m.ForEachLive(Component::kUpdateHook, [](Component* c) { Guarded(c, [c] { c->Update(); }); });
  // 4. Routines.
  m.StepRoutines(RoutinePhase::Update);
  // 5. Systems (tweens, audio).
  for (auto& s : systems_) s->FrameUpdate();
  // 6. Late hooks.
  m.ForEachLive(Component::kLateUpdateHook, [](Component* c) { Guarded(c, [c] { c->LateUpdate(); }); });
  // 7. Render.
  for (auto& s : systems_) s->Render();
  // 8. End of frame.
  m.StepRoutines(RoutinePhase::EndOfFrame);
  for (auto& s : systems_) s->EndOfFrame();
  // 9. Free what was destroyed; scene loads take effect.
  m.FreeDestroyed();
  TakeSceneLoads();
  // Comes after the last StepRoutines of the frame, when no routine is being resumed by it.
  m.SweepRoutines();
}

void Engine::RunFrames(int count) {
  const float dt = 1.f / static_cast<float>(Application::targetFrameRate());
  for (int i = 0; i < count && !Application::quitRequested(); ++i) RunFrame(dt);
}

void Engine::ApplySceneLoads() { TakeSceneLoads(); }

void Engine::TakeSceneLoads() {
  if (!frameStats_) return impl_->ProcessLoads();
  using Clock = std::chrono::steady_clock;
  // A changed handle shows that a load made another scene active; otherwise no build time is
  // recorded.
  const int before = SceneManager::GetActiveScene().handle;
  const Clock::time_point started = Clock::now();
  impl_->ProcessLoads();
  const Scene after = SceneManager::GetActiveScene();
  if (after.handle != before)
    frameStats_->SceneBuilt(after.name(), std::chrono::duration<double>(Clock::now() - started).count());
}

// The condition is tested before each frame and once more after the last, so a `maxFrames` of 0
// tests it once. After a quit request RunFrames runs nothing, and the loop merely repeats the
// test.
bool Engine::RunUntil(const std::function<bool()>& condition, int maxFrames) {
  for (int i = 0; i < maxFrames; ++i) {
    if (condition()) return true;
    RunFrames(1);
  }
  return condition();
}

// ---- Component lifecycle -------------------------------------------------------------------

void Engine::Impl::Register(Component* c) {
  // The sequence number breaks ties between equal execution orders. Queuing in `newcomers` leaves
  // `components` unshifted while hooks are walking it.
  c->sequence_ = nextSequence++;
  newcomers.push_back(c);
}

void Engine::Impl::MergeNewcomers() {
  if (newcomers.empty()) return;
  for (Component* c : newcomers) {
    if (!c->IsAlive()) continue;
    InsertInOrder(components, c);
    c->merged_ = true;
    // A component can get Start before it is merged. Then it is listed here, otherwise in
    // RunStarts, so it enters the hook lists once.
    if (c->started_) ListForHooks(c);
  }
  newcomers.clear();
}

// Sorts by execution order, then by creation. Among (0, seq 1), (0, seq 4), (10, seq 2), a
// newcomer (0, seq 3) lands second. The binary search relies on ExecutionOrder() not changing once
// a component is listed.
void Engine::Impl::InsertInOrder(std::vector<Component*>& list, Component* c) {
  const int order = c->ExecutionOrder();
  auto pos = std::upper_bound(list.begin(), list.end(), c, [order](Component* a, Component* b) {
    const int ob = b->ExecutionOrder();
    return order != ob ? order < ob : a->sequence_ < b->sequence_;
  });
  list.insert(pos, c);
}

void Engine::Impl::ListForHooks(Component* c) {
  for (std::size_t i = 0; i < hookLists.size(); ++i)
    if (!(c->emptyHooks_ & (1u << i))) InsertInOrder(hookLists[i], c);
}

void Engine::Impl::CallEnable(Component* c) {
  if (c->enableCalled_ || !c->IsAlive()) return;
  // Set before the hook, so that enabling again from inside OnEnable does not call it twice.
  c->enableCalled_ = true;
  Engine::Guarded(c, [c] { c->OnEnable(); });
  if (!c->started_ && !c->startQueued_) {
    c->startQueued_ = true;
    startQueue.push_back(c);
  }
}

void Engine::Impl::CallDisable(Component* c) {
  if (!c->enableCalled_) return;
  c->enableCalled_ = false;
  Engine::Guarded(c, [c] { c->OnDisable(); });
}

// Brings a component to life: Awake once, then OnEnable. While a ConstructionScope is open, a
// component not yet awakened is parked until the outermost scope closes.
void Engine::Impl::Activate(Component* c) {
  if (!c->IsAlive() || !c->gameObject().activeInHierarchy()) return;
  if (constructionDepth > 0 && !c->awakened_) {
    pendingAwake.push_back(c);
    return;
  }
  if (!c->awakened_) {
    c->awakened_ = true;
    Engine::Guarded(c, [c] { c->Awake(); });
  }
  // Tested again because Awake may have destroyed, disabled or deactivated the component.
  if (c->IsAlive() && c->enabled_ && c->gameObject().activeInHierarchy()) CallEnable(c);
}

void Engine::Impl::FlushPendingAwake() {
  // An Awake may open and close its own scope, which flushes this list from within. The nested
  // call skips awakened entries, handles the rest and empties the list, which ends this loop too.
  for (std::size_t i = 0; i < pendingAwake.size(); ++i) {
    Component* c = pendingAwake[i];
    if (c->awakened_) continue;
    Activate(c);
  }
  pendingAwake.clear();
}

void Engine::Impl::RunStarts() {
  // Looping by index also reaches components that a Start queues, so they start in the same pass.
  for (std::size_t i = 0; i < startQueue.size(); ++i) {
    Component* c = startQueue[i];
    // Cleared even when the component is skipped below, so that enabling it later can queue it
    // again.
    c->startQueued_ = false;
    if (!c->IsAlive() || c->started_ || !c->isActiveAndEnabled()) continue;
    c->started_ = true;
    // Its frame hooks run from now on (once it has joined the frame's list).
    if (c->merged_) ListForHooks(c);
    Engine::Guarded(c, [c] { c->Start(); });
  }
  startQueue.clear();
}

ConstructionScope::ConstructionScope() { EngineState().constructionDepth++; }
ConstructionScope::~ConstructionScope() {
  Engine::Impl& m = EngineState();
  if (--m.constructionDepth == 0) m.FlushPendingAwake();
}

// ---- Destruction ---------------------------------------------------------------------------

void Engine::Impl::MarkDestroyed(GameObject* go) {
  // A dead object ends the descent, so destroying it twice is harmless and its subtree is not
  // walked again.
  if (!go->IsAlive()) return;
  MarkObjectDestroyed(*go);
  for (auto& c : go->components_) MarkObjectDestroyed(*c);
  for (Transform* child : go->transform().children()) MarkDestroyed(&child->gameObject());
  anyDestroyed = true;
}

void Engine::Impl::FreeDestroyed() {
  if (!anyDestroyed) return;  // most frames destroy nothing: no scan
  // Hooks may destroy more objects: repeat until a pass finds nothing new.
  while (anyDestroyed) {
    // Cleared before the hooks run, so a MarkDestroyed inside one sets it again and brings another
    // pass.
    anyDestroyed = false;
    // Collected first, since a hook may create objects and reallocate `objects` during the scan.
    std::vector<Component*> dying;
    for (auto& go : objects)
      for (auto& c : go->components_)
        if (!c->IsAlive() && c->gameObject_ && !c->destroyHooksRun_) dying.push_back(c.get());
    for (Component* c : dying) {
      c->destroyHooksRun_ = true;
      StopRoutinesOfHost(c);
      if (c->enableCalled_) {
        c->enableCalled_ = false;
        Engine::Guarded(c, [c] { c->OnDisable(); });
      }
      // A component that was never awakened gets no OnDestroy.
      if (c->awakened_) Engine::Guarded(c, [c] { c->OnDestroy(); });
    }
  }
  // These lists hold raw pointers, so dead entries must leave them before the owning objects are
  // freed below.
  auto dead = [](Component* c) { return !c->IsAlive(); };
  components.erase(std::remove_if(components.begin(), components.end(), dead), components.end());
  for (auto& list : hookLists) std::erase_if(list, dead);
  newcomers.erase(std::remove_if(newcomers.begin(), newcomers.end(), dead), newcomers.end());
  startQueue.erase(std::remove_if(startQueue.begin(), startQueue.end(), dead), startQueue.end());
  pendingAwake.erase(std::remove_if(pendingAwake.begin(), pendingAwake.end(), dead), pendingAwake.end());
  for (auto& go : objects) {
    if (!go->IsAlive()) continue;
    auto& cs = go->components_;
    cs.erase(std::remove_if(cs.begin(), cs.end(), [](const auto& c) { return !c->IsAlive(); }), cs.end());
  }
  // Unlink dead objects from live parents, then free every dead object.
  for (auto& go : objects)
    if (!go->IsAlive()) go->transform().DetachFromParent();
  objects.erase(std::remove_if(objects.begin(), objects.end(), [](const auto& go) { return !go->IsAlive(); }),
                objects.end());
}

}  // namespace engine

// ---- Routines ------------------------------------------------------------------------------

namespace engine {

RoutineHandle Engine::StartRoutine(Component& host, Routine routine) {
  if (!routine.valid()) return {};
  if (!host.IsAlive() || !host.gameObject().activeInHierarchy()) {
    Log::Warning("Routine couldn't be started because the object '" + host.name() + "' is inactive");
    return {};
  }
  auto entry = std::make_unique<RoutineEntry>();
  entry->id = impl_->nextRoutineId++;
  // The entry takes over the coroutine frame, which SweepRoutines or the engine's destructor
  // destroys.
  entry->top = routine.Release();
  entry->host = &host;
  // The token tells whether the host lives without touching `host`, which may already be freed.
  entry->hostLife = host.lifeToken();
  const RoutineHandle handle{entry->id};
  Routine::Handle top = entry->top;
  // Stored before the first resume, so the body can already be found by the stop calls. The copied
  // handle stays good if the body starts routines and the vector grows.
  impl_->routines.push_back(std::move(entry));
  // Runs at once up to its first wait.
  top.resume();
  return handle;
}

// Sets a flag without destroying the coroutine, so a routine may stop itself while running.
void Engine::StopRoutine(RoutineHandle handle) {
  for (auto& r : impl_->routines)
    if (r->id == handle.id) r->stopped = true;
}

void Engine::StopRoutinesOf(const Component& host) { impl_->StopRoutinesOfHost(&host); }

std::size_t Engine::RunningRoutineCount() const {
  std::size_t n = 0;
  for (auto& r : impl_->routines) n += !r->stopped && r->top && !r->top.done() && r->hostLife->alive;
  return n;
}

void Engine::Impl::StopRoutinesOfHost(const Component* host) {
  for (auto& r : routines)
    if (r->host == host) r->stopped = true;
}

void Engine::Impl::StopRoutinesUnder(GameObject* root) {
  for (auto& r : routines)
    if (!r->stopped && r->hostLife->alive && r->host->transform().IsChildOf(root->transform())) r->stopped = true;
}

// Timed and frame waits need a later frame: a wait of zero seconds made in frame 5 is ready in
// frame 6 at the earliest. An empty condition is never ready, whereas a null async operation
// counts as done.
bool Engine::Impl::Ready(const Routine::promise_type& p, RoutinePhase phase) const {
  const Time::State& t = Time::Internal();
  switch (p.wait) {
    case WaitKind::None: return phase == RoutinePhase::Update;
    case WaitKind::Frame: return phase == RoutinePhase::Update && t.frameCount > p.frame;
    case WaitKind::ScaledSeconds: return phase == RoutinePhase::Update && t.frameCount > p.frame && t.time >= p.target;
    case WaitKind::RealSeconds:
      return phase == RoutinePhase::Update && t.frameCount > p.frame && t.realtime >= p.target;
    case WaitKind::EndOfFrame: return phase == RoutinePhase::EndOfFrame;
    case WaitKind::FixedStep: return phase == RoutinePhase::Fixed && t.fixedStepCount > p.fixedStep;
    case WaitKind::Condition: {
      if (phase != RoutinePhase::Update || t.frameCount <= p.frame) return false;
      bool ok = false;
      Engine::Guarded(nullptr, [&] { ok = p.condition && p.condition(); });
      return ok;
    }
    case WaitKind::Async: return phase == RoutinePhase::Update && (!p.async || p.async->isDone());
  }
  return false;
}

void Engine::Impl::StepRoutines(RoutinePhase phase) {
  // Resuming may start routines and grow the vector, hence the index. `r` stays valid because the
  // entries live on the heap.
  for (std::size_t i = 0; i < routines.size(); ++i) {
    RoutineEntry* r = routines[i].get();
    if (r->stopped || !r->top || r->top.done() || !r->hostLife->alive) continue;
    // Only the innermost child is waiting on something; its parents stay suspended until it ends.
    Routine::Handle leaf = r->top;
    while (leaf.promise().child) leaf = leaf.promise().child;
    if (!Ready(leaf.promise(), phase)) continue;
    leaf.promise().wait = WaitKind::None;
    leaf.resume();
    // A child that ended hands control back to its parent in the same phase.
    while (leaf.done() && leaf != r->top && !r->stopped) {
      Routine::Handle parent = leaf.promise().parent;
      // The link to the ended child is cut before the parent resumes, so the descent below finds
      // only a child awaited anew. If A awaits B and B awaits C, the end of C resumes B, and if B
      // ends too, A resumes.
      parent.promise().child = {};
      leaf = parent;
      leaf.resume();
      while (leaf.promise().child) leaf = leaf.promise().child;
    }
  }
}

void Engine::Impl::SweepRoutines() {
  auto finished = [](const std::unique_ptr<RoutineEntry>& r) {
    return r->stopped || !r->top || r->top.done() || !r->hostLife->alive;
  };
  for (auto& r : routines)
    if (finished(r) && r->top) {
      r->top.destroy();
      r->top = {};
    }
  routines.erase(std::remove_if(routines.begin(), routines.end(), finished), routines.end());
}

}  // namespace engine
