#pragma once
// Shows a model (assets/models, see docs/models.md) on a template's object: the model's parts are built under the
// object when it is created, so the object stands for the model's root ("Model" of a character template), and other
// models can be attached under its anchors (hats, outfits, weapons), each named and put in a group that code asks
// for (`Attached("hat")`). Colours of the model's slots may be given per template (each crew member's own).
// A world that loaded no models (a test of game rules) builds nothing and says nothing; a model missing from a
// world that has models is an error line.
#include <string>
#include <vector>

#include "engine/render/ModelBuilder.h"
#include "engine/scene/Component.h"
#include "engine/scene/FieldList.h"
#include "engine/scene/Handle.h"

namespace engine {

class ModelView : public ComponentT<ModelView> {
 public:
  struct Attachment {
    std::string anchor;  // a part or anchor of the model
    std::string model;   // the attached model
    std::string name;    // its object's name; empty: the model's name
    std::string group;   // what code asks for ("outfit", "hat", "weapon"); may be empty
    bool active = true;  // built shown or hidden
  };

  std::string model;
  ModelColors colors;
  std::vector<Attachment> attachments;

  static void DescribeFields(FieldList<ModelView>& f);

  void Awake() override { EnsureBuilt(); }
  // Builds the parts and attachments unless done; true when the model is there.
  bool EnsureBuilt();
  bool built() const { return built_; }
  // The attached objects of a group, in the order listed (absent ones left out).
  std::vector<GameObject*> Attached(const std::string& group) const;

 private:
  bool built_ = false;
  bool tried_ = false;
  std::vector<std::pair<std::string, Handle<GameObject>>> attached_;  // group, object
};

}  // namespace engine
