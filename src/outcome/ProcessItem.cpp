/*
 * Sets up one progress cell in a single call: both bars take the tint but just one is shown, and
 * references left unset are skipped.
 */
#include "outcome/ProcessItem.h"

#include "engine/scene/GameObject.h"
#include "outcome/OutcomeTexts.h"

void ProcessItem::FillData(const std::string& stage, glm::vec4 color, bool special, const engine::Sprite& gift) {
  if (txtStage) txtStage->SetText(stage);
  if (longBar) {
    longBar->gameObject().SetActive(special);
    longBar->color = color;
  }
  if (shortBar) {
    shortBar->gameObject().SetActive(!special);
    shortBar->color = color;
  }
  const bool given = static_cast<bool>(gift) || !gift.name.empty();
  if (imgGift) {
    imgGift->gameObject().SetActive(given);
    imgGift->sprite = gift;
  }
  // A gift with a picture needs no word, so its text is emptied.
  if (txtGift) txtGift->SetText(given && !gift ? OutcomeTexts::GiftWord(gift.name) : "");
}
