#pragma once
// The one place that hears every panel status change ("ui" events of a run's trace): the panel's object name and its
// new status. The list lives in the current world; subscribing is safe from any thread, reports come from the main
// thread.
#include <string>

#include "data/ListenerList.h"
#include "ui/UIAnimStatus.h"

class PanelTrace {
 public:
  using Listeners = ListenerList<const std::string&, UIAnimStatus>;
  static Listeners& listeners();
  static void Report(const std::string& panel, UIAnimStatus status);
};
