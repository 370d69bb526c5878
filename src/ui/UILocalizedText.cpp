/*
 * Puts localized text into a label in the letter case set on the component. OnEnable registers
 * with LocalizedManager before asking it for the text, and SetKey asks again once the new key is
 * stored. SetText is where a finished string arrives: it is restyled, compared with the label and
 * written only on a difference.
 */
#include "ui/UILocalizedText.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/text/Utf8.h"
#include "engine/ui/Text.h"
#include "ui/LocalizedManager.h"

namespace {

// Maps one code point to exactly one, so ß (0xDF) and ÿ (0xFF), which fall outside these ranges,
// stay as they are.
char32_t Upper(char32_t c) {
  if (c >= U'a' && c <= U'z') return c - 0x20;
  if (c >= 0xE0 && c <= 0xFE && c != 0xF7) return c - 0x20;  // à..þ without ÷
  if (c >= 0x430 && c <= 0x44F) return c - 0x20;             // а..я
  // These letters sit 0x50 above their capitals, not 0x20: ё 0x451 becomes Ё 0x401.
  if (c >= 0x450 && c <= 0x45F) return c - 0x50;             // ѐ..џ
  return c;
}

char32_t Lower(char32_t c) {
  if (c >= U'A' && c <= U'Z') return c + 0x20;
  if (c >= 0xC0 && c <= 0xDE && c != 0xD7) return c + 0x20;  // À..Þ without ×
  if (c >= 0x410 && c <= 0x42F) return c + 0x20;             // А..Я
  if (c >= 0x400 && c <= 0x40F) return c + 0x50;             // Ѐ..Џ
  return c;
}

}  // namespace

std::string UILocalizedText::Styled(const std::string& text, TextStyle style) {
  if (style == TextStyle::Normal) return text;
  std::u32string codepoints = engine::Utf8::Decode(text);
  for (char32_t& c : codepoints) c = style == TextStyle::ToUpper ? Upper(c) : Lower(c);
  return engine::Utf8::Encode(codepoints);
}

void UILocalizedText::Awake() {
  if (!uiText) uiText = engine::Handle<engine::Text>(gameObject().GetComponent<engine::Text>());
}

void UILocalizedText::OnEnable() {
  LocalizedManager::Register(*this);
  LocalizedManager::UpdateText(*this);
}

void UILocalizedText::Start() { LocalizedManager::Register(*this); }

void UILocalizedText::OnDestroy() { LocalizedManager::Unregister(*this); }

void UILocalizedText::SetKey(const std::string& value) {
  key = value;
  LocalizedManager::UpdateText(*this);
}

void UILocalizedText::SetText(const std::string& text) {
  engine::Text* label = uiText.get();
  // Without a live label the text is dropped and writes_ stays as it was.
  if (!label) return;
  std::string shown = Styled(text, textStyle);
  // The styled text is compared, since that is what the label holds: with ToUpper, "play" against
  // a shown "PLAY" writes nothing.
  if (label->text == shown) return;
  label->SetText(std::move(shown));
  ++writes_;
}

void UILocalizedText::DescribeFields(engine::FieldList<UILocalizedText>& f) {
  f.AddEnum("textStyle", &UILocalizedText::textStyle,
            {{"Normal", TextStyle::Normal}, {"ToLower", TextStyle::ToLower}, {"ToUpper", TextStyle::ToUpper}});
  f.Add("key", &UILocalizedText::key);
}

void UILocalizedText::RegisterComponents() {
  engine::ComponentRegistry::Instance().Register<UILocalizedText>("UILocalizedText");
  engine::ComponentRegistry::Instance().Register<LocalizedManager>("LocalizedManager");
}
