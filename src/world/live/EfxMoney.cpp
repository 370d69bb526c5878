/*
 * Runs the text's flight as two chained tween steps, a rise and then a wait that ends in the pool.
 * Both have the rising transform as target, so one KillTarget on it stops whichever is running.
 */
#include "world/live/EfxMoney.h"

#include "core/ObjectPool.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/templates/TemplateRefs.h"
#include "engine/tween/TweenManager.h"

void EfxMoney::DescribeFields(engine::FieldList<EfxMoney>& f) {
  f.Add("height", &EfxMoney::height).Add("animTime", &EfxMoney::animTime).Add("autoHide", &EfxMoney::autoHide);
  f.AddCustom("txtMoney",
              [](EfxMoney& e, const nlohmann::json& v) { return engine::TemplateRefs::Read(v, e.txtMoney); });
  f.AddCustom("tf", [](EfxMoney& e, const nlohmann::json& v) { return engine::TemplateRefs::Read(v, e.tf); });
}

engine::Transform& EfxMoney::Rising() { return tf ? *tf : transform(); }

void EfxMoney::DoInit(const std::string& text, glm::vec3 position) {
  engine::Transform* rising = &Rising();
  engine::TweenManager& tweens = world().tweens();
  // A reused text may still have an earlier flight pending, which would move or recycle it during
  // the new one.
  tweens.KillTarget(rising);
  if (txtMoney) txtMoney->text = text;
  // The height in position is dropped; the rise starts from 0.
  rising->SetLocalPosition({position.x, 0.f, position.z});
  const engine::Handle<EfxMoney> self(this);
  const float rest = autoHide;
  tweens
      .To([rising] { return rising->localPosition().y; },
          [rising](float y) {
            glm::vec3 p = rising->localPosition();
            rising->SetLocalPosition({p.x, y, p.z});
          },
          height, animTime)
      .SetTarget(rising)
      .SetLink(self)
      .OnComplete([rising, self, rest] {
        // With the default fields the text is gone 1.5 s after DoInit: 0.5 s of rise, then 1 s of
        // rest.
        if (!self) return;
        self->world()
            .tweens()
            .DelayedCall(rest,
                         [self] {
                           if (self) ObjectPool::Recycle(&self->gameObject());
                         })
            .SetTarget(rising)
            .SetLink(self);
      });
}

// Back in the pool (or put away by a restart) nothing of its flight may run on.
void EfxMoney::OnDisable() { world().tweens().KillTarget(&Rising()); }
