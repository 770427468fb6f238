#pragma once
// Answers every message box while it lives and keeps what was shown.

#include <vector>

#include "platform/ui.h"

namespace testing_support {

class MessageBoxes {
 public:
  explicit MessageBoxes(int answer = platform::kIdOk) {
    platform::setMessageBoxHook([this, answer](const platform::MessageBoxRequest& r) {
      shown.push_back(r);
      return answer;
    });
  }
  ~MessageBoxes() { platform::setMessageBoxHook({}); }
  MessageBoxes(const MessageBoxes&) = delete;
  MessageBoxes& operator=(const MessageBoxes&) = delete;

  std::vector<platform::MessageBoxRequest> shown;
};

}  // namespace testing_support
