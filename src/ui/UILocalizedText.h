#pragma once
// A label whose text comes from the active language: it carries a key and a letter case, registers itself with the
// language manager when started or enabled, and asks for its text whenever it is enabled or the language changes.
// Lives on the label's own object. Main thread.
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/FieldList.h"
#include "engine/scene/Handle.h"

namespace engine {
class Text;
}

class UILocalizedText : public engine::ComponentT<UILocalizedText> {
 public:
  enum class TextStyle { Normal = 0, ToLower = 1, ToUpper = 2 };

  engine::Handle<engine::Text> uiText;  // the label on the same object, taken when created
  TextStyle textStyle = TextStyle::Normal;
  std::string key;

  const std::string& Key() const { return key; }
  // Sets the key and shows its text at once.
  void SetKey(const std::string& value);
  // Writes the label (in this label's letter case) only when the text differs from what it shows.
  void SetText(const std::string& text);
  // How many times the label was actually written (a text equal to the shown one is not written).
  int writes() const { return writes_; }

  // Letter case of a UTF-8 text for Latin, Latin-1 and Cyrillic letters; other scripts pass unchanged.
  static std::string Styled(const std::string& text, TextStyle style);

  void Awake() override;
  void OnEnable() override;
  void Start() override;
  void OnDestroy() override;
  static void DescribeFields(engine::FieldList<UILocalizedText>& f);
  // Makes the language components loadable from templates.
  static void RegisterComponents();

 private:
  int writes_ = 0;
};
