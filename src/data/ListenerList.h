#pragma once
// The data layer's static notices (money changes, catalogue changes, data loaded, download progress) are the engine's
// notification list: listeners held by their owners, safe to subscribe from any thread.
#include "engine/scene/ListenerList.h"

template <class... Args>
using ListenerList = engine::ListenerList<Args...>;
