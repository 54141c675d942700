#pragma once
#include <cstdint>
#include <stdexcept>
#include <string>
#include <type_traits>

#include "engine/core/game_object.h"
#include "engine/core/mono_behaviour.h"
#include "engine/core/object.h"
#include "engine/data/reflection.h"
#include "game/core/display_text.h"
#include "game/core/errors.h"
#include "game/core/game_object_tools.h"

namespace frostpick {

namespace display_text_detail {

// How many texts a source interface offers; 0: any index, checked by the source itself.
template <class Source>
inline constexpr int32_t kTextCount = 0;
template <>
inline constexpr int32_t kTextCount<IHasDisplayText> = 1;
template <>
inline constexpr int32_t kTextCount<IHasDisplayText2> = 2;
template <>
inline constexpr int32_t kTextCount<IHasDisplayText3> = 3;

// `index` is in range here (see kTextCount). Writes into `out`, reusing its storage.
inline void Write(const IHasDisplayText& source, int32_t, std::string& out) { source.WriteDisplayText(out); }
inline void Write(const IHasDisplayText2& source, int32_t index, std::string& out) {
  source.WriteDisplayText2(index, out);
}
inline void Write(const IHasDisplayText3& source, int32_t index, std::string& out) {
  source.WriteDisplayText3(index, out);
}
inline void Write(const IHasDisplayTextN& source, int32_t index, std::string& out) {
  source.WriteDisplayTextN(index, out);
}

}  // namespace display_text_detail

// A label that shows a text of another component, copied at the end of every frame (LateUpdate, so a
// number changed during Update, a routine or a tween shows in the same frame). The binder knows
// nothing of the game: the source is the first component on `textSource` that implements `Source`,
// looked up anew at every copy, so replacing or re-enabling the source is followed at once.
//
// `Label` is engine::UILabel or engine::TextMeshLabel; one is added to the binder's object when the
// binder is created if the object has none. The text is written into a string the binder keeps and
// the label's text is set only when it differs, so an unchanged text costs no allocation.
//
// Errors (logged by the engine, the frame goes on):
// - at start, a missing `textSource` or one without a `Source`: ArgumentMissingError whose parameter
//   name is "No text source in " + the binder's object name. The binder then copies nothing until a
//   source appears on `textSource`.
// - at each copy, a `textIndex` outside the interface's range: std::out_of_range, before anything
//   else; the label keeps its last text.
// - whatever the source's own text throws passes through and leaves the label unchanged.
template <class Label, class Source>
class DisplayTextBinder : public engine::MonoBehaviour {
 public:
  engine::Ref<engine::GameObject> textSource;  // set in the scene

  // Room for the game's longest texts, taken when the scene loads rather than in the frame that
  // first shows the label (a building's sign appears in the middle of play).
  DisplayTextBinder() { text_.reserve(32); }

  // The first component on `textSource` implementing Source, or nullptr. Transient: valid this frame.
  Source* TextSourceComponent() const {
    engine::GameObject* holder = textSource.get();
    return holder ? holder->GetComponent<Source>() : nullptr;
  }

  void Awake() override { label_ = GameObjectTools::GetOrAddComponent<Label>(gameObject()); }

  void Start() override {
    if (!TextSourceComponent()) throw Helpers::ArgumentMissingError("No text source in " + gameObject().name());
  }

  void LateUpdate() override {
    Label* label = label_.get();
    if (!label) label_ = label = GetComponent<Label>();  // the label was replaced
    const int32_t index = TextIndex();
    constexpr int32_t kCount = display_text_detail::kTextCount<Source>;
    if (kCount > 1 && (index < 0 || index >= kCount))
      throw std::out_of_range("textIndex " + std::to_string(index) + " of the label binder on '" +
                              gameObject().name() + "' is outside 0 to " + std::to_string(kCount - 1));
    const Source* source = TextSourceComponent();
    if (!label || !source) return;
    display_text_detail::Write(*source, index, text_);
    if (label->text() != text_) label->SetText(text_);
  }

 protected:
  // 0 for the single-text binders.
  virtual int32_t TextIndex() const { return 0; }

 private:
  engine::Ref<Label> label_;
  std::string text_;  // the last text read, kept for its storage
};

// A binder whose source offers several texts: `textIndex` picks one (0 to count - 1 for the fixed-count
// interfaces, any value for IHasDisplayTextN, which checks it itself).
template <class Label, class Source>
class IndexedDisplayTextBinder : public DisplayTextBinder<Label, Source> {
 public:
  int32_t textIndex = 0;  // set in the scene

 protected:
  int32_t TextIndex() const override { return textIndex; }
};

// The designer fields of a binder type, for its Reflect: "textSource", then "textIndex" where it has one.
template <class Binder>
void ReflectDisplayTextBinder(engine::Fields<Binder>& fields) {
  fields.Field("textSource", static_cast<engine::Ref<engine::GameObject> Binder::*>(&Binder::textSource));
  if constexpr (requires { Binder::textIndex; })
    fields.Field("textIndex", static_cast<int32_t Binder::*>(&Binder::textIndex));
}

// A label type content can place: `Source`'s text copied into a `Label`, with its designer fields.
// The game's label types (label_display_text.h, tm_label_display_text.h) are its instances, one per
// label kind and source interface.
template <class Label, class Source>
class BoundLabel final
    : public std::conditional_t<std::is_same_v<Source, IHasDisplayText>, DisplayTextBinder<Label, Source>,
                                IndexedDisplayTextBinder<Label, Source>> {
 public:
  static void Reflect(engine::Fields<BoundLabel>& f) { ReflectDisplayTextBinder(f); }
};

}  // namespace frostpick
