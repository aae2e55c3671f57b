/*
 * Feeds a run from a queue of steps through the console's idle callback, and turns the exception
 * that ends an exhausted script into a plain false.
 */
#include "support/key_script.h"

#include <utility>

namespace tav::test {

void KeyScript::AttachTo(MemoryConsole& console) {
  console_ = &console;
  console.onIdle = [this] { TakeNextStep(); };
}

void KeyScript::Detach() {
  if (console_ != nullptr) console_->onIdle = nullptr;
  console_ = nullptr;
}

void KeyScript::Then(std::function<void()> step) {
  steps_.push_back(std::move(step));
}

void KeyScript::ThenType(std::string keys) {
  Then([this, keys = std::move(keys)] { console_->Type(keys); });
}

void KeyScript::TakeNextStep() {
  if (steps_.empty()) return;
  // The step leaves the queue before it runs, so it can add further steps itself.
  const auto step = std::move(steps_.front());
  steps_.pop_front();
  step();
}

bool RunsToEnd(const std::function<void()>& run) {
  try {
    run();
  } catch (const ScriptEnded&) {
    return false;
  }
  return true;
}

}  // namespace tav::test
