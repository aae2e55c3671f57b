#pragma once
// The process locale for the life of a test.
#include <clocale>
#include <string>

namespace tav::test {

class LocaleScope {
 public:
  explicit LocaleScope(const char* name)
      : previous_(std::setlocale(LC_ALL, nullptr)), ok_(std::setlocale(LC_ALL, name) != nullptr) {}
  ~LocaleScope() { std::setlocale(LC_ALL, previous_.c_str()); }
  LocaleScope(const LocaleScope&) = delete;
  LocaleScope& operator=(const LocaleScope&) = delete;
  bool Ok() const { return ok_; }

 private:
  std::string previous_;
  bool ok_;
};

}  // namespace tav::test
