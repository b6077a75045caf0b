// A listener that hands each request's code to a function.
#pragma once

#include <functional>
#include <utility>

#include "orla/recognition_text.h"

namespace orla::test {

class FunctionListener final : public OrlaRecognitionTextListener {
 public:
  explicit FunctionListener(std::function<void(int)> call) : call_(std::move(call)) {}
  void OnRecognize(void*, int error, int) override { call_(error); }
  OrlaRecognitionTextListener* Clone() override { return new FunctionListener(call_); }

 private:
  std::function<void(int)> call_;
};

}  // namespace orla::test
