/*
 * Thirteen status codes numbered 0 to 12 without gaps, and a table that pairs each of them with
 * its own spelling as text.
 */
#pragma once
// Progress and outcome of the remote configuration (and analytics) service, as reported to the start-up sequence.
#include <array>

#include "engine/util/EnumNames.h"

enum class ServiceStatus : int {
  UnAvailable = 0,
  Checking = 1,
  Available = 2,
  Initialing = 3,
  Initialized = 4,
  Fetching = 5,
  Completed = 6,
  Success = 7,
  Faulted = 8,
  Canceled = 9,
  TimeOut = 10,
  NoInternet = 11,
  UnkownError = 12,
};

// The argument's value is ignored; its type alone selects this overload. The size 13 is written by
// hand, so a new enumerator needs both a row here and a larger size.
constexpr std::array<engine::EnumName<ServiceStatus>, 13> EnumNames(ServiceStatus) {
  return {{{ServiceStatus::UnAvailable, "UnAvailable"},
           {ServiceStatus::Checking, "Checking"},
           {ServiceStatus::Available, "Available"},
           {ServiceStatus::Initialing, "Initialing"},
           {ServiceStatus::Initialized, "Initialized"},
           {ServiceStatus::Fetching, "Fetching"},
           {ServiceStatus::Completed, "Completed"},
           {ServiceStatus::Success, "Success"},
           {ServiceStatus::Faulted, "Faulted"},
           {ServiceStatus::Canceled, "Canceled"},
           {ServiceStatus::TimeOut, "TimeOut"},
           {ServiceStatus::NoInternet, "NoInternet"},
           {ServiceStatus::UnkownError, "UnkownError"}}};
}
