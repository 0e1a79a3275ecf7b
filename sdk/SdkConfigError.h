#pragma once
// A configuration fault that must stop the SDK start-up (it reaches InitOnStartup's caller).
#include <stdexcept>

namespace Orvane {

class SdkConfigError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace Orvane
