/*
 * Turns a frame's input events into state that can be queried until the next frame begins.
 * Input::BeginFrame clears what lasts one frame (presses, releases, typed text, wheel) and then
 * replays the events in order over what persists (held keys, held pointer, its position and touch
 * flag). The getters read one state shared by the whole process, so they answer for the latest
 * BeginFrame.
 */
#include "engine/core/Input.h"

#include <array>
#include <cstring>

namespace engine {
namespace {

// Indexed by the numeric value of Key, so the order here must be the enum's order; the assertion
// below compares only the counts.
constexpr const char* kKeyNames[] = {"Unknown",
                                     "A",
                                     "B",
                                     "C",
                                     "D",
                                     "E",
                                     "F",
                                     "G",
                                     "H",
                                     "I",
                                     "J",
                                     "K",
                                     "L",
                                     "M",
                                     "N",
                                     "O",
                                     "P",
                                     "Q",
                                     "R",
                                     "S",
                                     "T",
                                     "U",
                                     "V",
                                     "W",
                                     "X",
                                     "Y",
                                     "Z",
                                     "Alpha0",
                                     "Alpha1",
                                     "Alpha2",
                                     "Alpha3",
                                     "Alpha4",
                                     "Alpha5",
                                     "Alpha6",
                                     "Alpha7",
                                     "Alpha8",
                                     "Alpha9",
                                     "Space",
                                     "Return",
                                     "Escape",
                                     "Backspace",
                                     "Tab",
                                     "Delete",
                                     "Home",
                                     "End",
                                     "LeftArrow",
                                     "RightArrow",
                                     "UpArrow",
                                     "DownArrow",
                                     "LeftShift",
                                     "RightShift",
                                     "LeftControl",
                                     "RightControl",
                                     "LeftAlt",
                                     "RightAlt",
                                     "F1",
                                     "F2",
                                     "F3",
                                     "F4",
                                     "F5",
                                     "F6",
                                     "F7",
                                     "F8",
                                     "F9",
                                     "F10",
                                     "F11",
                                     "F12"};
static_assert(sizeof(kKeyNames) / sizeof(kKeyNames[0]) == static_cast<int>(Key::Count));

constexpr int kKeys = static_cast<int>(Key::Count);

struct InputStateData {
  bool pointerHeld = false, pointerDown = false, pointerUp = false, touch = false;
  glm::vec2 pointer{0.f};
  std::array<bool, kKeys> held{}, down{}, up{};
  bool anyDown = false;
  std::string text;
  float wheel = 0;
};

// Built on the first call, so it is ready even when a static initialiser elsewhere reads input.
InputStateData& S() {
  static InputStateData s;
  return s;
}

// Values outside the enum, and Count itself, fall to slot 0, the one for Unknown, so array
// accesses stay in bounds.
int Index(Key k) {
  const int i = static_cast<int>(k);
  return (i > 0 && i < kKeys) ? i : 0;
}

}  // namespace

const char* KeyName(Key key) { return kKeyNames[Index(key)]; }

// The match is exact, including case. The search skips slot 0 because a miss returns Unknown
// anyway.
Key KeyFromName(const std::string& name) {
  for (int i = 1; i < kKeys; ++i)
    if (name == kKeyNames[i]) return static_cast<Key>(i);
  return Key::Unknown;
}

// Appends to `out` without clearing it and leaves the script untouched, so polling the same frame
// again yields the same events.
void ScriptedInput::Poll(std::uint64_t frame, std::vector<InputEvent>& out) {
  auto [first, last] = events_.equal_range(frame);
  for (auto it = first; it != last; ++it) out.push_back(it->second);
}

// Presses and releases are judged against the held state at that point in the list. KeyDown A then
// KeyUp A in one frame leaves down and up both true and held false, so a quick tap is not lost.
void Input::BeginFrame(const std::vector<InputEvent>& events) {
  InputStateData& s = S();
  s.pointerDown = s.pointerUp = false;
  s.down.fill(false);
  s.up.fill(false);
  s.anyDown = false;
  s.text.clear();
  s.wheel = 0;
  for (const InputEvent& e : events) {
    switch (e.type) {
      case InputEventType::PointerDown:
        s.pointer = e.position;
        // A second PointerDown while held is no new press, though it still updates the position
        // and the touch flag.
        if (!s.pointerHeld) s.pointerDown = true;
        s.pointerHeld = true;
        s.touch = e.touch;
        break;
      case InputEventType::PointerMove: s.pointer = e.position; break;
      case InputEventType::PointerUp:
        s.pointer = e.position;
        if (s.pointerHeld) s.pointerUp = true;
        s.pointerHeld = false;
        break;
      case InputEventType::KeyDown: {
        const int i = Index(e.key);
        // A repeated KeyDown for a held key gives no new press. Slot 0 is left out here and below,
        // so an unknown key is never held or reported.
        if (i && !s.held[i]) {
          s.down[i] = true;
          s.anyDown = true;
        }
        s.held[i] = i != 0;
        break;
      }
      case InputEventType::KeyUp: {
        const int i = Index(e.key);
        if (i && s.held[i]) s.up[i] = true;
        s.held[i] = false;
        break;
      }
      case InputEventType::Text: s.text += e.text; break;
      // The scroll amount travels in position.y; the pointer itself does not move.
      case InputEventType::Wheel: s.wheel += e.position.y; break;
    }
  }
}

// Held state goes too: a key still down at the reset counts as pressed anew on its next KeyDown,
// while a KeyUp coming first reports no release.
void Input::Reset() { S() = InputStateData{}; }

// Button 0 is the only one tracked; other numbers read as false.
bool Input::GetMouseButtonDown(int b) { return b == 0 && S().pointerDown; }
bool Input::GetMouseButton(int b) { return b == 0 && S().pointerHeld; }
bool Input::GetMouseButtonUp(int b) { return b == 0 && S().pointerUp; }
glm::vec2 Input::mousePosition() { return S().pointer; }
float Input::mouseScrollDelta() { return S().wheel; }
// At most one touch is reported. In the frame it ends the count is already 0 while
// GetMouseButtonUp(0) is true.
int Input::touchCount() { return (S().touch && S().pointerHeld) ? 1 : 0; }
bool Input::GetKeyDown(Key k) { return S().down[Index(k)] && Index(k); }
bool Input::GetKey(Key k) { return S().held[Index(k)] && Index(k); }
bool Input::GetKeyUp(Key k) { return S().up[Index(k)] && Index(k); }
// Counts a new pointer press as well as a key, but not keys merely held, typed text or the wheel.
bool Input::anyKeyDown() { return S().anyDown || S().pointerDown; }
const std::string& Input::inputString() { return S().text; }

}  // namespace engine
