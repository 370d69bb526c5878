/*
 * Ensures a graphic's object carries a rectangle, from waking onwards.
 */
#include "engine/ui/Graphic.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace engine {

// Though const, this can add a component to the object.
RectTransform& Graphic::rectTransform() const { return RectTransform::Of(gameObject()); }

void Graphic::Awake() { RectTransform::Of(gameObject()); }

}  // namespace engine
