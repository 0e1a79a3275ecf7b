#pragma once
// The one-time set-up of a persistent singleton.

namespace Quarrow {

class ICanInit {
 public:
  virtual ~ICanInit() = default;
  virtual void Init() = 0;
};

}  // namespace Quarrow
