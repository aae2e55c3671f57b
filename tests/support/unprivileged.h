#pragma once
// Runs part of a test as a user that file permissions bind. Root ignores
// them, and the tests run as root in CI: there the part runs in a forked
// child that has dropped to the user "nobody".
#include <sys/types.h>

#include <functional>
#include <optional>
#include <string>

namespace tav::test {

struct UnprivilegedUser {
  uid_t uid = 0;
  gid_t gid = 0;
  bool dropFromRoot = false;  // the child must drop to it
};

// This process's own user when it is not root; "nobody" when it is; none
// when root has no such user to drop to.
std::optional<UnprivilegedUser> FindUnprivilegedUser();

// Gives the path to the user (as root; a no-op otherwise).
void GiveTo(const UnprivilegedUser& user, const std::string& path);

// Runs `body` in a forked child as the user and gives its result (0 to
// 255), or -1 when the child was killed or could not drop its privileges.
int RunAs(const UnprivilegedUser& user, const std::function<int()>& body);

}  // namespace tav::test
