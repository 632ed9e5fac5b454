/*
 * Empties SDL's event queue and turns each event into engine input events or into a direct call on
 * the application, the engine or the window. Poll hands the queued events one at a time to Handle,
 * which appends to the caller's list in arrival order. Mouse and touch share one pointer: owner_
 * records which of them holds it and finger_ which finger, so a press by another is dropped until
 * the holder lets go. Pointer positions come out in screen pixels from the bottom-left, whichever
 * device they came from.
 */
#include "engine/render/SdlInputSource.h"

#include <SDL.h>

#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/Screen.h"
#include "engine/render/Window.h"

namespace engine {

namespace {
InputEvent Event(InputEventType type, glm::vec2 position = {0, 0}, Key key = Key::Unknown, bool touch = false) {
  InputEvent e;
  e.type = type;
  e.position = position;
  e.key = key;
  e.touch = touch;
  return e;
}
}  // namespace

SdlInputSource::SdlInputSource(Window& window, Engine* engine) : window_(window), engine_(engine) {}

// The three range tests need Key to list letters, digits and F1 to F12 consecutively, as SDL's
// keycodes do: SDLK_c is SDLK_a + 2 and gives Key::A + 2. A key not listed gives Unknown, for
// which Handle sends neither a press nor a release.
Key SdlInputSource::KeyFromSdl(int k) {
  if (k >= SDLK_a && k <= SDLK_z) return static_cast<Key>(static_cast<int>(Key::A) + (k - SDLK_a));
  if (k >= SDLK_0 && k <= SDLK_9) return static_cast<Key>(static_cast<int>(Key::Alpha0) + (k - SDLK_0));
  if (k >= SDLK_F1 && k <= SDLK_F12) return static_cast<Key>(static_cast<int>(Key::F1) + (k - SDLK_F1));
  switch (k) {
    case SDLK_SPACE: return Key::Space;
    case SDLK_RETURN:
    case SDLK_KP_ENTER: return Key::Return;
    case SDLK_ESCAPE: return Key::Escape;
    case SDLK_BACKSPACE: return Key::Backspace;
    case SDLK_TAB: return Key::Tab;
    case SDLK_DELETE: return Key::Delete;
    case SDLK_HOME: return Key::Home;
    case SDLK_END: return Key::End;
    case SDLK_LEFT: return Key::LeftArrow;
    case SDLK_RIGHT: return Key::RightArrow;
    case SDLK_UP: return Key::UpArrow;
    case SDLK_DOWN: return Key::DownArrow;
    case SDLK_LSHIFT: return Key::LeftShift;
    case SDLK_RSHIFT: return Key::RightShift;
    case SDLK_LCTRL: return Key::LeftControl;
    case SDLK_RCTRL: return Key::RightControl;
    case SDLK_LALT: return Key::LeftAlt;
    case SDLK_RALT: return Key::RightAlt;
    default: return Key::Unknown;
  }
}

// Window points (y down) → screen pixels from the bottom-left.
glm::vec2 SdlInputSource::FromWindowPoint(int x, int y) const {
  // Scale first, flip second, because the screen height is in pixels: with a scale of 2 and a
  // height of 1200, window point (10, 100) becomes (20, 1000).
  const glm::vec2 scale = window_.pixelScale();
  return {x * scale.x, static_cast<float>(Screen::height()) - y * scale.y};
}

// SDL gives touches as fractions of the window with y down, so no pixel scale is needed: (0.25,
// 0.25) on an 800 by 600 screen is (200, 450).
glm::vec2 SdlInputSource::FromTouch(float nx, float ny) const {
  return {nx * Screen::width(), (1.f - ny) * Screen::height()};
}

void SdlInputSource::Poll(std::uint64_t, std::vector<InputEvent>& out) {
  SDL_Event e;
  while (SDL_PollEvent(&e)) Handle(e, out);
}

void SdlInputSource::Handle(const SDL_Event& e, std::vector<InputEvent>& out) {
  switch (e.type) {
    case SDL_QUIT: Application::Quit(); break;
    case SDL_APP_DIDENTERBACKGROUND:
      if (engine_) engine_->SetApplicationPaused(true);
      break;
    case SDL_APP_DIDENTERFOREGROUND:
      if (engine_) engine_->SetApplicationPaused(false);
      break;
    case SDL_WINDOWEVENT:
      switch (e.window.event) {
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_RESIZED: window_.SyncScreen(); break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
          if (engine_) engine_->SetApplicationPaused(true);
          break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
          if (engine_) engine_->SetApplicationPaused(false);
          break;
        default: break;
      }
      break;
    case SDL_MOUSEBUTTONDOWN:
      // SDL also reports touches as mouse events under SDL_TOUCH_MOUSEID; without that test a tap
      // could claim the pointer as the mouse before its finger event is handled.
      if (e.button.button == SDL_BUTTON_LEFT && e.button.which != SDL_TOUCH_MOUSEID && owner_ == Owner::None) {
        owner_ = Owner::Mouse;
        out.push_back(Event(InputEventType::PointerDown, FromWindowPoint(e.button.x, e.button.y)));
      }
      break;
    case SDL_MOUSEBUTTONUP:
      if (e.button.button == SDL_BUTTON_LEFT && owner_ == Owner::Mouse) {
        owner_ = Owner::None;
        out.push_back(Event(InputEventType::PointerUp, FromWindowPoint(e.button.x, e.button.y)));
      }
      break;
    case SDL_MOUSEWHEEL: {
      InputEvent wheel = Event(InputEventType::Wheel, {0, 0});
      // The wheel amount travels in position.y. Flipped scrolling arrives with its sign reversed,
      // so it is negated back; a purely sideways turn gives 0 and sends nothing.
      wheel.position.y = static_cast<float>(e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -e.wheel.y : e.wheel.y);
      if (wheel.position.y != 0) out.push_back(wheel);
      break;
    }
    case SDL_MOUSEMOTION:
      // Moves are sent with no button held too, but not while a finger owns the pointer, or it
      // would jump between the two.
      if (e.motion.which != SDL_TOUCH_MOUSEID && owner_ != Owner::Touch)
        out.push_back(Event(InputEventType::PointerMove, FromWindowPoint(e.motion.x, e.motion.y)));
      break;
    case SDL_FINGERDOWN:
      if (owner_ == Owner::None) {
        owner_ = Owner::Touch;
        finger_ = e.tfinger.fingerId;
        out.push_back(Event(InputEventType::PointerDown, FromTouch(e.tfinger.x, e.tfinger.y), Key::Unknown, true));
      }
      break;
    case SDL_FINGERMOTION:
    case SDL_FINGERUP:
      // Other fingers are ignored, so lifting a second one does not end the first one's press.
      if (owner_ == Owner::Touch && e.tfinger.fingerId == finger_) {
        const auto type = e.type == SDL_FINGERUP ? InputEventType::PointerUp : InputEventType::PointerMove;
        out.push_back(Event(type, FromTouch(e.tfinger.x, e.tfinger.y), Key::Unknown, true));
        if (e.type == SDL_FINGERUP) owner_ = Owner::None;
      }
      break;
    case SDL_KEYDOWN: {
      const Key key = KeyFromSdl(e.key.keysym.sym);
      // Without the repeat test, holding F11 would keep switching the mode. F11 still goes on as
      // an ordinary KeyDown.
      if (key == Key::F11 && !e.key.repeat) window_.ToggleFullScreen();
      if (key != Key::Unknown && !e.key.repeat) out.push_back(Event(InputEventType::KeyDown, {}, key));
      // Ctrl+V types the clipboard's first line into the text field being edited.
      if (key == Key::V && (e.key.keysym.mod & KMOD_CTRL) && SDL_HasClipboardText()) {
        InputEvent ev = Event(InputEventType::Text);
        char* pasted = SDL_GetClipboardText();
        ev.text = pasted ? pasted : "";
        // SDL allocates the clipboard string for the caller, so it is freed here, after ev.text
        // has taken its copy.
        SDL_free(pasted);
        // With no line break find_first_of returns npos and the whole text stays; "ab\r\ncd"
        // becomes "ab", and text that starts with a break becomes empty and is not sent.
        ev.text = ev.text.substr(0, ev.text.find_first_of("\r\n"));
        if (!ev.text.empty()) out.push_back(ev);
      }
      break;
    }
    case SDL_KEYUP: {
      const Key key = KeyFromSdl(e.key.keysym.sym);
      if (key != Key::Unknown) out.push_back(Event(InputEventType::KeyUp, {}, key));
      break;
    }
    case SDL_TEXTINPUT: {
      InputEvent ev = Event(InputEventType::Text);
      ev.text = e.text.text;
      out.push_back(ev);
      break;
    }
    default: break;
  }
}

}  // namespace engine
