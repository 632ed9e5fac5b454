#pragma once
// A one-line text field typed into with the keyboard. A press on it selects it and starts the
// edit; typing inserts at the caret (filtered by the content type and the character limit);
// Backspace, Delete, the arrows, Home and End edit and move; Return submits and ends the edit,
// Escape ends it and puts the text back as it was. A press elsewhere ends the edit too.
// The field shows its text through `textComponent` (the placeholder while it is empty) and
// draws a blinking caret while it is being edited.
#include <string>

#include "engine/core/Input.h"
#include "engine/ui/EventData.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiEvent.h"

namespace engine::ui {

class InputField : public CanvasElement, public IPointerDownHandler, public ISelectHandler, public IDeselectHandler {
 public:
  enum class ContentType { Standard, Alphanumeric, IntegerNumber, DecimalNumber, Password };

  Ref<Text> textComponent;
  Ref<Graphic> placeholder;
  ContentType contentType = ContentType::Standard;
  int characterLimit = 0;  // characters (not bytes); 0: no limit
  bool interactable = true;
  Color caretColor{0.2f, 0.2f, 0.2f, 1.f};
  float caretWidth = 2.f;        // canvas units
  float caretBlinkRate = 0.85f;  // blinks per second

  UiEvent<const std::string&> onValueChanged;
  UiEvent<const std::string&> onEndEdit;
  UiEvent<const std::string&> onSubmit;

  const std::string& text() const { return text_; }
  // Replaces the text (filtered and cut to the limit) and raises onValueChanged when it changed.
  void SetText(const std::string& text);
  void SetTextWithoutNotify(const std::string& text);

  bool isFocused() const { return focused_; }
  bool wasCanceled() const { return wasCanceled_; }
  void ActivateInputField();
  void DeactivateInputField();
  // The caret as a character index.
  int caretPosition() const;
  void SetCaretPosition(int characters);

  void OnPointerDown(PointerEventData& eventData) override;
  void OnSelect(BaseEventData& eventData) override;
  void OnDeselect(BaseEventData& eventData) override;
  void Start() override { Refresh(); }
  void Update() override;
  void OnDisable() override;
  void Draw(UiDrawContext& context) override;

 private:
  std::string Filter(const std::string& incoming, const std::string& current, std::size_t at) const;
  void Insert(const std::string& typed);
  void Edit(std::string next, std::size_t caret);
  void EndEdit(bool submitted);
  bool KeyFires(Key key);
  void Refresh();

  std::string text_;
  std::string original_;
  std::size_t caret_ = 0;  // bytes
  bool focused_ = false;
  bool wasCanceled_ = false;
  float blinkStart_ = 0.f;
  Key repeatKey_ = Key::Unknown;
  float repeatAt_ = 0.f;
};

}  // namespace engine::ui
