#pragma once
// A shop popup (skins or weapons): one pooled button per catalogue item under the list, filled one per frame, a
// coin video, and the back button that returns to the main screen. Tapping a picture previews the item; closing
// the shop brings the equipped one back. Traits from Self: `kPoolSize`, `kClickEvent`, `kRecomputeSelection` (the
// skin shop marks the worn skin selected from the ids; the weapon shop keeps the stored marks). The grid is laid out
// here: `columns` per row, `cellSize` apart. Main thread; shows and hides on the real clock.
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "ads/AdsManager.h"
#include "core/GameStateManager.h"
#include "core/ManagerInstance.h"
#include "core/ObjectPool.h"
#include "data/RemoteServices.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Handle.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/util/AnalyticsName.h"
#include "outcome/CoinManager.h"
#include "ui/PopupMes.h"
#include "ui/UIAnimation.h"
#include "ui/UIManager.h"
#include "ui/UserAction.h"
#include "ui/screens/HudTexts.h"

template <class Self, class Btn, class T>
class ShopPopup : public engine::ComponentT<Self> {
 public:
  using Item = std::shared_ptr<T>;

  engine::Handle<engine::Button> btnBack;
  engine::Handle<engine::GameObject> stagesRect;
  engine::Handle<Btn> itemTemplate;
  engine::Handle<engine::Button> coinGetWatchAVideoButton;
  engine::Handle<engine::Text> coinGetWatchAVideoStatus;
  engine::Handle<UIAnimation> anim;
  std::vector<engine::Handle<Btn>> allItems;
  Item currentData;  // the item being previewed
  int columns = 6;
  glm::vec2 cellSize{190.f, 230.f};

  static Self* instance() { return ManagerInstance<Self>::Get(); }
  static UIAnimStatus Status() {
    Self* self = instance();
    return self && self->anim ? self->anim->Status() : UIAnimStatus::IsHide;
  }

  void Show() {
    GameStateManager::Shop();
    if (anim) anim->Show();
  }

  // Only once fully shown: the preview falls back to the equipped item.
  void Hide() {
    if (!anim || anim->Status() != UIAnimStatus::IsShow) return;
    auto* catalogue = Btn::catalogue();
    if (Item current = catalogue ? catalogue->Current() : nullptr) {
      if (currentData) currentData->isSelected = false;
      current->isSelected = true;
      if (currentData && currentData->id != current->id) catalogue->SetChanged(current);
    }
    currentData = nullptr;
    anim->Hide();
  }

  // Runs on the interface's routine host: the popup is inactive while hidden.
  void DoFillData() {
    if (UIManager::instance())
      UIManager::DoStartRoutine(FillData());
    else
      this->StartRoutine(FillData());
  }

  // One button per frame, in catalogue order; the list is rebuilt only when the catalogue's length changed.
  engine::Routine FillData() {
    engine::Handle<Self> self(static_cast<Self*>(this));
    auto* catalogue = Btn::catalogue();
    if (!catalogue) co_return;
    const Item current = catalogue->Current();
    currentData = current;
    const std::vector<Item> items = catalogue->list;
    const bool rebuild = allItems.size() != items.size();
    if (rebuild) {
      for (engine::Handle<Btn>& button : allItems)
        if (button) ObjectPool::Recycle(&button->gameObject());
      allItems.clear();
    }
    for (std::size_t i = 0; i < items.size(); ++i) {
      if (!self) co_return;
      const Item& item = items[i];
      if (Self::kRecomputeSelection) item->isSelected = current && item->id == current->id;
      Btn* button = rebuild ? Spawn(static_cast<int>(i)) : allItems[i].get();
      if (button) {
        // Named after its item, so "PopupSkin/Astronaut/btnGold" names one control.
        if (item->id) button->gameObject().SetName(*item->id);
        button->FillData(item);
      }
      co_await engine::NextFrame{};
    }
  }

  void Awake() override {
    ManagerInstance<Self>::Publish(*static_cast<Self*>(this));
    if (!anim) anim = this->gameObject().template GetComponent<UIAnimation>();
    if (itemTemplate) ObjectPool::CreatePool(&itemTemplate->gameObject(), Self::kPoolSize);
    if (btnBack) btnBack->onClick.AddListener(this, UserAction::Bind([] { GameStateManager::Idle(); }));
  }

  void Start() override {
    if (!coinGetWatchAVideoButton || !coinGetWatchAVideoStatus) return;
    coinGetWatchAVideoStatus->SetText(CoinManager::CoinByAdsFormat(16));
    engine::Handle<engine::Text> status = coinGetWatchAVideoStatus;
    const std::string placement = this->gameObject().name();
    coinGetWatchAVideoButton->onClick.AddListener(
        this, UserAction::Bind([status, placement] {
          if (!AdsManager::IsConnected()) {
            PopupMes::Show(HudTexts::Get(HudTexts::ConnectionTitle), HudTexts::Get(HudTexts::ConnectionMessage),
                           HudTexts::Get(HudTexts::Okie), {}, HudTexts::Get(HudTexts::Cancel));
            return;
          }
          CoinManager::GetByAds(status ? &status->gameObject().transform() : nullptr, placement);
        }));
  }

  void OnDestroy() override { ManagerInstance<Self>::Withdraw(*static_cast<Self*>(this)); }

 private:
  Btn* Spawn(int index) {
    if (!itemTemplate) return nullptr;
    Btn* button = ObjectPool::Spawn(itemTemplate.get(), stagesRect.get());
    if (!button) return nullptr;
    PlaceInGrid(*button, index);
    allItems.emplace_back(button);
    engine::Handle<Self> self(static_cast<Self*>(this));
    button->OnSelected = [self](const Item& item) {
      Self* popup = self.get();
      if (!popup) return;
      popup->currentData = item;
      RemoteServices::analytics().Send(engine::NormalizeAnalyticsName(Self::kClickEvent), {});
    };
    return button;
  }

  void PlaceInGrid(Btn& button, int index) {
    const int perRow = columns > 0 ? columns : 1;
    const int count = static_cast<int>(Btn::catalogue() ? Btn::catalogue()->list.size() : 1);
    const int rows = (count + perRow - 1) / perRow;
    const int inRow = std::min(perRow, count);
    const int col = index % perRow, row = index / perRow;
    engine::RectTransform& rect = engine::RectTransform::Of(button.gameObject());
    rect.SetAnchors(glm::vec2(0.5f), glm::vec2(0.5f));
    rect.SetAnchoredPosition({(static_cast<float>(col) - (inRow - 1) * 0.5f) * cellSize.x,
                              ((rows - 1) * 0.5f - static_cast<float>(row)) * cellSize.y});
  }
};
