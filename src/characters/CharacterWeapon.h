#pragma once
// The weapon in the impostor's hand: shows the object of the selected weapon's id (built from its model under the
// model's HandRight anchor by the template's ModelView, named after the catalogue's ids) and hides the others; in the
// shop a new choice also plays the attack as a preview.
#include <map>
#include <string>
#include <vector>

#include "data/WeaponData.h"
#include "engine/scene/Component.h"
#include "engine/scene/FieldList.h"
#include "engine/scene/Handle.h"

class PlayerController;

class CharacterWeapon : public engine::ComponentT<CharacterWeapon> {
 public:
  engine::Handle<PlayerController> character;
  engine::Handle<engine::GameObject> mesh;  // the model object whose ModelView holds the weapons
  std::vector<engine::Handle<engine::GameObject>> weapons;
  std::map<std::string, engine::Handle<engine::GameObject>, std::less<>> allWeapons;

  static void DescribeFields(engine::FieldList<CharacterWeapon>& f);

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

  // Shows the weapon of that record (none: every weapon hidden). Public for previews.
  void ShowWeapon(const WeaponData& weapon);
  void Index();
};
