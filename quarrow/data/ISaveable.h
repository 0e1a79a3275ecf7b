#pragma once

namespace Quarrow {

// An object that can save itself.
class ISaveable {
 public:
  virtual ~ISaveable() = default;
  virtual void Save() = 0;
};

}  // namespace Quarrow
