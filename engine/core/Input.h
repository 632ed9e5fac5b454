#pragma once
// Input: the primary pointer (first touch or left mouse button) and keyboard keys. The frame
// loop feeds it once per frame, at the start, from an input source: the window's devices or a
// scripted stream of events stamped with the frame they happen at (tests, replays).
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

namespace engine {

enum class Key : int {
  Unknown = 0,
  A,
  B,
  C,
  D,
  E,
  F,
  G,
  H,
  I,
  J,
  K,
  L,
  M,
  N,
  O,
  P,
  Q,
  R,
  S,
  T,
  U,
  V,
  W,
  X,
  Y,
  Z,
  Alpha0,
  Alpha1,
  Alpha2,
  Alpha3,
  Alpha4,
  Alpha5,
  Alpha6,
  Alpha7,
  Alpha8,
  Alpha9,
  Space,
  Return,
  Escape,
  Backspace,
  Tab,
  Delete,
  Home,
  End,
  LeftArrow,
  RightArrow,
  UpArrow,
  DownArrow,
  LeftShift,
  RightShift,
  LeftControl,
  RightControl,
  LeftAlt,
  RightAlt,
  F1,
  F2,
  F3,
  F4,
  F5,
  F6,
  F7,
  F8,
  F9,
  F10,
  F11,
  F12,
  Count
};

const char* KeyName(Key key);
Key KeyFromName(const std::string& name);  // "A", "Space", "F11"...; Unknown when not a key

// Wheel: the mouse wheel turned, by position.y notches (up positive).
enum class InputEventType { PointerDown, PointerMove, PointerUp, KeyDown, KeyUp, Text, Wheel };

struct InputEvent {
  InputEventType type = InputEventType::PointerMove;
  glm::vec2 position{0.f};  // screen pixels, origin bottom-left, y up
  Key key = Key::Unknown;
  std::string text;
  bool touch = false;
};

inline InputEvent Pointer(InputEventType type, glm::vec2 position) {
  InputEvent e;
  e.type = type;
  e.position = position;
  return e;
}
inline InputEvent KeyEvent(InputEventType type, Key key) {
  InputEvent e;
  e.type = type;
  e.key = key;
  return e;
}

class InputSource {
 public:
  virtual ~InputSource() = default;
  // Appends the events of the frame that is starting.
  virtual void Poll(std::uint64_t frame, std::vector<InputEvent>& out) = 0;
};

// Events stamped with the frame number at which they are delivered.
class ScriptedInput : public InputSource {
 public:
  void Add(std::uint64_t frame, const InputEvent& event) { events_.emplace(frame, event); }
  void PointerDown(std::uint64_t frame, glm::vec2 pos) { Add(frame, Pointer(InputEventType::PointerDown, pos)); }
  void PointerMove(std::uint64_t frame, glm::vec2 pos) { Add(frame, Pointer(InputEventType::PointerMove, pos)); }
  void PointerUp(std::uint64_t frame, glm::vec2 pos) { Add(frame, Pointer(InputEventType::PointerUp, pos)); }
  void KeyDown(std::uint64_t frame, Key key) { Add(frame, KeyEvent(InputEventType::KeyDown, key)); }
  void KeyUp(std::uint64_t frame, Key key) { Add(frame, KeyEvent(InputEventType::KeyUp, key)); }
  void Poll(std::uint64_t frame, std::vector<InputEvent>& out) override;
  std::uint64_t LastFrame() const { return events_.empty() ? 0 : events_.rbegin()->first; }
  bool empty() const { return events_.empty(); }

 private:
  std::multimap<std::uint64_t, InputEvent> events_;
};

class Input {
 public:
  // button 0 is the primary pointer; other buttons never report.
  static bool GetMouseButtonDown(int button);
  static bool GetMouseButton(int button);
  static bool GetMouseButtonUp(int button);
  static glm::vec2 mousePosition();
  // Notches the mouse wheel turned this frame, up positive.
  static float mouseScrollDelta();
  static int touchCount();  // 1 while a touch is held, else 0
  static bool GetKeyDown(Key key);
  static bool GetKey(Key key);
  static bool GetKeyUp(Key key);
  static bool anyKeyDown();
  static const std::string& inputString();  // text typed this frame

  // Engine internals: start a frame with these events; reset everything.
  static void BeginFrame(const std::vector<InputEvent>& events);
  static void Reset();
};

}  // namespace engine
