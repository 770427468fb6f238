#pragma once
// The machine's devices as the management-instrumentation service lists
// them: the instances of a class, each with its caption, the path that
// names it alone, and its properties as texts.

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace platform {

struct DeviceInstance {
  std::wstring caption;  // its Caption, else its Name, else empty
  std::wstring path;     // the instance's own path: two devices of one caption differ here
  // Name and value text, in the service's order. Values without a text
  // form (null, arrays, objects) are left out; numbers are decimal, truth
  // values "True" and "False".
  std::vector<std::pair<std::wstring, std::wstring>> properties;
};

class Hardware {
 public:
  virtual ~Hardware() = default;
  // nullopt when the service cannot be reached or does not know the class.
  virtual std::optional<std::vector<DeviceInstance>> instances(std::wstring_view className, bool withProperties) = 0;
};

Hardware& hardware();
void setHardware(Hardware* replacement);  // nullptr restores the default

}  // namespace platform
