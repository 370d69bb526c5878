/*
 * Drives the gift popup from show to hide. ShowReward fills texts, pictures, callbacks and
 * buttons, then starts the panel animation; Claim shakes the gift, swaps the gift canvas for the
 * reward canvas and, when no choice is left to the player, closes through Finish after a delay.
 * Each tween here is targeted at the popup, so one KillTarget(this) cancels whatever step is
 * running. isClaimed lets a single claim through per show.
 */
#include "outcome/PopupReward.h"

#include <algorithm>
#include <cctype>

#include "audio/SoundManager.h"
#include "core/ManagerInstance.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/tween/TweenManager.h"
#include "ui/UserAction.h"

namespace {
// Works byte by byte. The unsigned char matters because toupper is undefined for negative values,
// which a plain char can hold for non-ASCII text.
std::string Upper(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  return text;
}

void SetShown(engine::Component* part, bool visible) {
  if (part) part->gameObject().SetActive(visible);
}
}  // namespace

PopupReward* PopupReward::instance() { return ManagerInstance<PopupReward>::Get(); }

// A missing popup or animation reads as hidden, so callers need no null check of their own.
UIAnimStatus PopupReward::Status() {
  PopupReward* self = instance();
  return self && self->anim ? self->anim->Status() : UIAnimStatus::IsHide;
}

void PopupReward::Awake() {
  ManagerInstance<PopupReward>::Publish(*this);
  if (!anim) anim = gameObject().GetComponent<UIAnimation>();
}

void PopupReward::OnDestroy() {
  world().tweens().KillTarget(this);
  ManagerInstance<PopupReward>::Withdraw(*this);
}

void PopupReward::DescribeFields(engine::FieldList<PopupReward>& f) {
  f.Add("autoSelect", &PopupReward::autoSelect).Add("timeHideOnClaim", &PopupReward::timeHideOnClaim);
}

// Passes no select action, so a claim from this show closes the popup by its timer instead of
// waiting for the select button.
void PopupReward::Show(Action claim, Action hide, const std::string& title, const std::string& description,
                       const engine::Sprite& spriteCover, const engine::Sprite& spriteReward, bool autoSelectValue) {
  PopupReward* self = instance();
  if (!self) return;
  self->ShowReward(std::move(claim), {}, std::move(hide), title, description, spriteCover, spriteReward,
                   autoSelectValue);
}

void PopupReward::Show(Action claim, Action select, const std::string& title, const std::string& description,
                       bool autoSelectValue) {
  PopupReward* self = instance();
  if (!self) return;
  // The coin gift: its second callback is what runs when the popup goes away.
  self->ShowReward(std::move(claim), {}, std::move(select), title, description, self->coinSpriteDefault, {},
                   autoSelectValue);
}

void PopupReward::ShowReward(Action claim, Action select, Action hide, const std::string& title,
                             const std::string& description, const engine::Sprite& spriteCover,
                             const engine::Sprite& spriteReward, bool autoSelectValue) {
  // The last show may still have a shake or a delayed close pending; it has to go before the
  // fields it works on are refilled.
  world().tweens().KillTarget(this);
  isClaimed = false;
  SetShown(titleReward.get(), !title.empty());
  if (titleReward) titleReward->SetText(Upper(title));
  SetShown(descriptionReward.get(), !description.empty());
  if (descriptionReward) descriptionReward->SetText(description);
  if (giftCover) giftCover->sprite = spriteCover ? spriteCover : giftSpriteDefault;
  if (imageReward) {
    imageReward->sprite = spriteReward;
    imageReward->gameObject().SetActive(static_cast<bool>(spriteReward));
  }
  if (giftCanvas) giftCanvas->SetActive(true);
  if (giftTransform) giftTransform->gameObject().transform().SetLocalScale(glm::vec3(1.f));
  if (rewardCanvas) rewardCanvas->SetActive(false);

  onClaim = std::move(claim);
  onSelect = std::move(select);
  onHide = std::move(hide);
  autoSelect = autoSelectValue;

  Rewire(claimByAdsButton.get(), static_cast<bool>(onClaim), [this] {
    if (onClaim) onClaim();
  });
  Rewire(claimButton.get(), !onClaim && onSelect && !autoSelect, [this] {
    if (onSelect) onSelect();
    autoSelect = true;
    Claim(0.25f);
  });
  // Runs onSelect if there is one, then Hide, which runs onHide. A show that sets just onHide is
  // therefore still answered by this button.
  Rewire(selectButton.get(), !autoSelect, [this] {
    if (onSelect) onSelect();
    Hide();
  });
  Rewire(closeButton.get(), !autoSelect, [this] { Hide(); });

  if (!anim) return;
  // Taken by value now, because spriteCover is a reference that may be gone by the time the
  // callback runs.
  const bool covered = static_cast<bool>(spriteCover);
  engine::Handle<PopupReward> self(this);
  anim->Show(
      {},
      [self, covered] {
        PopupReward* popup = self.get();
        if (!popup) return;
        popup->giftTrigger = covered ? "Idle" : "Highlight";
        // With autoSelect the claim starts from the panel's callback, not from ShowReward itself,
        // so without an animation there is no automatic claim.
        if (popup->autoSelect) popup->Claim(0.25f);
      },
      false);
}

// Old listeners go first; otherwise every show would add one more and a single click would also
// run the actions of earlier shows. A button that is not shown is left with no listener.
void PopupReward::Rewire(engine::Button* button, bool visible, Action action) {
  if (!button) return;
  button->onClick.RemoveAllListeners();
  button->gameObject().SetActive(visible);
  if (visible) button->onClick.AddListener(this, UserAction::Bind(std::move(action)));
}

void PopupReward::Claim() {
  if (PopupReward* self = instance()) self->Claim(0.25f);
}

void PopupReward::Claim(float timeAnimation) {
  // The button, the video callback and autoSelect can all lead here; the first one wins until
  // ShowReward resets the flag.
  if (isClaimed) return;
  isClaimed = true;
  SetShown(claimButton.get(), false);
  SetShown(claimByAdsButton.get(), false);
  SetShown(selectButton.get(), false);
  engine::TweenManager& tweens = world().tweens();
  tweens.KillTarget(this);
  // Hidden exactly when the popup closes by itself, the opposite of the test in open that brings
  // the select button back.
  if (autoSelect || !onSelect) SetShown(closeButton.get(), false);

  engine::Handle<PopupReward> self(this);
  // Opens the gift. It runs when the shake completes, or at once without a gift transform, and so
  // checks its handle before touching the popup.
  auto open = [self, timeAnimation] {
    PopupReward* popup = self.get();
    if (!popup) return;
    SoundManager::Play("sfx_unlock");
    if (popup->giftCanvas) popup->giftCanvas->SetActive(false);
    if (popup->rewardCanvas) popup->rewardCanvas->SetActive(true);
    if (engine::RectTransform* reward = popup->rewardTransform.get()) {
      // The reward starts where the gift stands, at half size, then grows to full size while
      // rising 150 units: from y = 20 it ends at 170. Just y is tweened; x is read back at each
      // step and stays.
      const glm::vec2 at = popup->giftTransform ? popup->giftTransform->anchoredPosition() : glm::vec2(0.f);
      reward->SetAnchoredPosition(at);
      engine::Handle<engine::RectTransform> held(reward);
      engine::Transform& t = reward->gameObject().transform();
      t.SetLocalScale(glm::vec3(0.5f));
      engine::Handle<engine::Transform> tran(&t);
      engine::TweenManager& tw = popup->world().tweens();
      tw.To([tran] { return tran ? tran->localScale() : glm::vec3(1.f); },
            [tran](glm::vec3 s) {
              if (tran) tran->SetLocalScale(s);
            },
            glm::vec3(1.f), timeAnimation)
          .SetUpdate(true)
          .SetTarget(popup);
      tw.To([held] { return held ? held->anchoredPosition().y : 0.f; },
            [held](float y) {
              if (held) held->SetAnchoredPosition({held->anchoredPosition().x, y});
            },
            at.y + 150.f, timeAnimation)
          .SetUpdate(true)
          .SetTarget(popup);
    }
    // Without a choice to make, the popup goes away by itself once the reward is on show.
    if (!popup->autoSelect && popup->onSelect) {
      SetShown(popup->selectButton.get(), true);
      return;
    }
    // The delay covers the rise plus the time on show: with timeAnimation and timeHideOnClaim both
    // 0.25, Finish runs 0.5 seconds after the gift opens.
    popup->world()
        .tweens()
        .DelayedCall(timeAnimation + popup->timeHideOnClaim,
                     [self] {
                       if (PopupReward* p = self.get()) p->Finish();
                     })
        .SetUpdate(true)
        .SetTarget(popup);
  };

  engine::Transform* gift = giftTransform ? &giftTransform->gameObject().transform() : nullptr;
  if (!gift) {
    open();
    return;
  }
  engine::Handle<engine::Transform> held(gift);
  // The shake lasts three times the animation time, so a claim of 0.25 shakes for 0.75 seconds
  // before open runs.
  tweens
      .Shake([held] { return held ? held->localPosition() : glm::vec3(0.f); },
             [held](glm::vec3 p) {
               if (held) held->SetLocalPosition(p);
             },
             3.f * timeAnimation, glm::vec3(10.f), world().random(), 10, 90.f)
      .SetUpdate(true)
      .SetTarget(this)
      .OnComplete(open);
}

void PopupReward::Finish() {
  if (onSelect) onSelect();
  Hide();
}

void PopupReward::Hide() {
  if (!anim) return;
  const UIAnimStatus status = anim->Status();
  // Keeps onHide to one run per hide: onHide is not cleared afterwards, so this check is what
  // stops a second call during or after the hide animation.
  if (status == UIAnimStatus::IsHide || status == UIAnimStatus::IsAnimationHide) return;
  world().tweens().KillTarget(this);
  if (onHide) {
    Action hide = onHide;  // the callback may show the popup again with new callbacks
    hide();
  }
  anim->Hide();
}
