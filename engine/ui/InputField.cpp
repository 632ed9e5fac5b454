/*
 * Edits UTF-8 text from polled keyboard state while the field is focused. Update turns keys into a
 * new string and caret and hands them to Edit, which stores them, refreshes the visuals and raises
 * onValueChanged. Typed and assigned text first passes through Filter. The caret is a byte offset
 * that must stay on a character boundary, while the public caret calls count characters. Selection
 * events start and stop the edit, and DeactivateInputField clears the focus before it notifies
 * listeners.
 */
#include "engine/ui/InputField.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/Painter.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UiMath.h"

namespace engine::ui {

namespace {

constexpr float kRepeatDelay = 0.5f, kRepeatInterval = 0.05f;

// In UTF-8 the bytes after a character's first have 10 as their top bits. In "é" (C3 A9), C3 masks
// to C0 and A9 to 80, so only A9 counts as a continuation.
bool IsContinuation(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

std::size_t CodePoints(const std::string& s) {
  std::size_t n = 0;
  for (char c : s)
    if (!IsContinuation(c)) ++n;
  return n;
}

// Steps over one byte, then over its continuation bytes, so a caret moved this way never lands
// inside a character. At or past the end it returns the size.
std::size_t NextBoundary(const std::string& s, std::size_t i) {
  if (i >= s.size()) return s.size();
  ++i;
  while (i < s.size() && IsContinuation(s[i])) ++i;
  return i;
}

std::size_t PrevBoundary(const std::string& s, std::size_t i) {
  if (i == 0) return 0;
  --i;
  while (i > 0 && IsContinuation(s[i])) --i;
  return i;
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsAsciiAlnum(char c) { return IsDigit(c) || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

}  // namespace

// Returns the part of `incoming` that may be inserted into `current` at byte `at`. It inserts each
// accepted character into a working copy, so later ones are judged against earlier ones: "1.2.3"
// into an empty decimal field gives "1.23".
std::string InputField::Filter(const std::string& incoming, const std::string& current, std::size_t at) const {
  std::string out;
  std::string text = current;
  std::size_t pos = at;
  std::size_t count = CodePoints(current);
  for (std::size_t i = 0; i < incoming.size(); i = NextBoundary(incoming, i)) {
    const std::string ch = incoming.substr(i, NextBoundary(incoming, i) - i);
    const char c = ch[0];
    bool ok = true;
    switch (contentType) {
      case ContentType::Standard:
      case ContentType::Password: ok = static_cast<unsigned char>(c) >= 0x20 && c != 0x7F; break;
      case ContentType::Alphanumeric: ok = ch.size() == 1 && IsAsciiAlnum(c); break;
      case ContentType::IntegerNumber:
        // A minus sign passes only at the very start and only if none is there yet, so "--5" typed
        // into an empty field becomes "-5".
        ok = ch.size() == 1 && (IsDigit(c) || (c == '-' && pos == 0 && (text.empty() || text[0] != '-')));
        break;
      case ContentType::DecimalNumber:
        ok = ch.size() == 1 && (IsDigit(c) || (c == '-' && pos == 0 && (text.empty() || text[0] != '-')) ||
                                (c == '.' && text.find('.') == std::string::npos));
        break;
    }
    if (!ok) continue;
    // Rejected characters have already been skipped and use up no room: with a limit of 3,
    // alphanumeric "a-b-cd" gives "abc".
    if (characterLimit > 0 && count >= static_cast<std::size_t>(characterLimit)) break;
    text.insert(pos, ch);
    pos += ch.size();
    out += ch;
    ++count;
  }
  return out;
}

void InputField::SetTextWithoutNotify(const std::string& value) {
  text_ = Filter(value, "", 0);
  // The old offset may lie past the new text or inside one of its multi-byte characters, so it is
  // clamped and then moved back to a boundary.
  caret_ = std::min(caret_, text_.size());
  while (caret_ > 0 && caret_ < text_.size() && IsContinuation(text_[caret_])) --caret_;
  Refresh();
}

void InputField::SetText(const std::string& value) {
  const std::string before = text_;
  SetTextWithoutNotify(value);
  // The comparison uses the filtered text, so a value that filters down to the current text raises
  // nothing.
  if (text_ != before) onValueChanged.Invoke(text_);
}

int InputField::caretPosition() const { return static_cast<int>(CodePoints(text_.substr(0, caret_))); }

// Negative counts leave the caret at the start, and counts past the end stop at the end.
void InputField::SetCaretPosition(int characters) {
  std::size_t i = 0;
  for (int n = 0; n < characters && i < text_.size(); ++n) i = NextBoundary(text_, i);
  caret_ = i;
  blinkStart_ = Time::unscaledTime();
}

void InputField::ActivateInputField() {
  if (focused_ || !interactable || !isActiveAndEnabled()) return;
  focused_ = true;
  wasCanceled_ = false;
  // Kept for Escape. The focus check above stops a repeated activation from overwriting it in the
  // middle of an edit.
  original_ = text_;
  caret_ = text_.size();
  blinkStart_ = Time::unscaledTime();
  // A key still held from an earlier edit must be pressed again before it repeats.
  repeatKey_ = Key::Unknown;
  Refresh();
}

void InputField::DeactivateInputField() {
  if (!focused_) return;
  // Cleared before the event, so a deselect that arrives later, such as the one EndEdit may cause,
  // does not raise onEndEdit twice.
  focused_ = false;
  Refresh();
  onEndEdit.Invoke(text_);
}

void InputField::EndEdit(bool submitted) {
  if (!focused_) return;
  if (submitted) onSubmit.Invoke(text_);
  DeactivateInputField();
  // A listener may have selected another object by now; that selection is left alone.
  if (EventSystem::current().currentSelectedGameObject() == &gameObject())
    EventSystem::current().SetSelectedGameObject(nullptr);
}

void InputField::OnPointerDown(PointerEventData&) {
  if (!interactable) return;
  EventSystem& es = EventSystem::current();
  if (es.currentSelectedGameObject() == &gameObject()) ActivateInputField();
  else es.SetSelectedGameObject(&gameObject());
}

void InputField::OnSelect(BaseEventData&) { ActivateInputField(); }
void InputField::OnDeselect(BaseEventData&) { DeactivateInputField(); }

void InputField::OnDisable() {
  if (focused_) {
    focused_ = false;
    onEndEdit.Invoke(text_);
  }
}

// Restarts the blink even when the text is unchanged, so caret moves can pass text_ itself. `next`
// is a copy, so replacing text_ does not disturb it.
void InputField::Edit(std::string next, std::size_t caret) {
  caret_ = caret;
  blinkStart_ = Time::unscaledTime();
  if (next == text_) {
    Refresh();
    return;
  }
  text_ = std::move(next);
  Refresh();
  onValueChanged.Invoke(text_);
}

void InputField::Insert(const std::string& typed) {
  const std::string accepted = Filter(typed, text_, caret_);
  if (accepted.empty()) return;
  std::string next = text_;
  next.insert(caret_, accepted);
  Edit(std::move(next), caret_ + accepted.size());
}

// A press fires at once and takes over the repeat from any other key. Held from t = 2.0, it fires
// again from 2.5 and then at least 0.05 s apart, at most once per call.
bool InputField::KeyFires(Key key) {
  const float now = Time::unscaledTime();
  if (Input::GetKeyDown(key)) {
    repeatKey_ = key;
    repeatAt_ = now + kRepeatDelay;
    return true;
  }
  if (repeatKey_ == key && Input::GetKey(key) && now >= repeatAt_) {
    repeatAt_ = now + kRepeatInterval;
    return true;
  }
  return false;
}

void InputField::Update() {
  if (!focused_) return;
  if (!interactable) {
    DeactivateInputField();
    return;
  }
  if (Input::GetKeyDown(Key::Escape)) {
    // Flag and text are restored before EndEdit, so onEndEdit listeners see the cancellation and
    // the original text.
    wasCanceled_ = true;
    text_ = original_;
    caret_ = text_.size();
    Refresh();
    EndEdit(false);
    return;
  }
  if (!Input::inputString().empty()) Insert(Input::inputString());
  if (KeyFires(Key::Backspace) && caret_ > 0) {
    const std::size_t from = PrevBoundary(text_, caret_);
    std::string next = text_;
    next.erase(from, caret_ - from);
    Edit(std::move(next), from);
  }
  if (KeyFires(Key::Delete) && caret_ < text_.size()) {
    std::string next = text_;
    next.erase(caret_, NextBoundary(text_, caret_) - caret_);
    Edit(std::move(next), caret_);
  }
  if (KeyFires(Key::LeftArrow)) Edit(text_, PrevBoundary(text_, caret_));
  if (KeyFires(Key::RightArrow)) Edit(text_, NextBoundary(text_, caret_));
  if (Input::GetKeyDown(Key::Home)) Edit(text_, 0);
  if (Input::GetKeyDown(Key::End)) Edit(text_, text_.size());
  // Handled last, so characters typed in the same frame are part of the submitted text.
  if (Input::GetKeyDown(Key::Return)) EndEdit(true);
}

void InputField::Refresh() {
  if (Text* t = textComponent.get()) {
    t->supportRichText = false;  // typed text is shown as typed
    // One star per character, not per byte; Draw relies on this to place the caret.
    t->SetText(contentType == ContentType::Password ? std::string(CodePoints(text_), '*') : text_);
  }
  if (Graphic* p = placeholder.get()) p->SetEnabled(text_.empty());
}

void InputField::Draw(UiDrawContext& ctx) {
  Text* t = textComponent.get();
  if (!focused_ || !t || !t->gameObject().activeInHierarchy() || caretBlinkRate < 0) return;
  if (caretBlinkRate > 0) {
    // At 0.85 blinks per second the period is about 1.18 s, with the caret visible for the first
    // half. A rate of 0 keeps it steady and a negative rate hides it.
    const float period = 1.f / caretBlinkRate;
    if (std::fmod(Time::unscaledTime() - blinkStart_, period) >= period * 0.5f) return;
  }
  const Canvas* c = t->canvas();
  if (!c) return;
  const auto toPixels = c->ElementToPixels(t->transform(), ctx.painter.TargetSize());
  if (!toPixels) return;
  const std::size_t shownCaret =
      contentType == ContentType::Password ? CodePoints(text_.substr(0, caret_)) : caret_;  // '*' is one byte
  const Text::Caret caret = t->CaretAt(shownCaret);
  const float half = caretWidth * 0.5f;
  const glm::vec2 a = Apply(*toPixels, {caret.x - half, caret.top}), b = Apply(*toPixels, {caret.x + half, caret.top});
  const glm::vec2 d = Apply(*toPixels, {caret.x - half, caret.bottom}),
                  e = Apply(*toPixels, {caret.x + half, caret.bottom});
  ctx.painter.DrawQuad(kNoTexture, {0, 0, 0, 0}, {a, b, e, d}, caretColor);
}

}  // namespace engine::ui
