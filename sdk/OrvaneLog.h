#pragma once
// Client of the publisher's event-log server (stub until filled in).
#include <string>

#include "engine/core/Component.h"
#include "sdk/PairValue.h"

class OrvaneLog : public engine::Component {
 public:
  static void Init();
  static void Log(const std::string& eventName, const Orvane::Pairs& keyValues = {});
};
