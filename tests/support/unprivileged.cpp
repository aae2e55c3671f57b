/*
 * Finds a user that file permissions bind and runs a function as that user in a forked child.
 * GiveTo hands over the paths the function needs beforehand, and RunAs carries the function's
 * result back as the child's exit status.
 */
#include "support/unprivileged.h"

#include <grp.h>
#include <pwd.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

namespace tav::test {

std::optional<UnprivilegedUser> FindUnprivilegedUser() {
  if (::geteuid() != 0) return UnprivilegedUser{::geteuid(), ::getegid(), false};
  const passwd* nobody = ::getpwnam("nobody");
  if (nobody == nullptr || nobody->pw_uid == 0) return std::nullopt;
  return UnprivilegedUser{nobody->pw_uid, nobody->pw_gid, true};
}

void GiveTo(const UnprivilegedUser& user, const std::string& path) {
  if (user.dropFromRoot && ::lchown(path.c_str(), user.uid, user.gid) != 0) {
    std::perror(path.c_str());
  }
}

int RunAs(const UnprivilegedUser& user, const std::function<int()>& body) {
  // Output still buffered at the fork would be written twice, by parent and child.
  std::fflush(nullptr);
  const pid_t child = ::fork();
  if (child < 0) return -1;
  if (child == 0) {
    // The uid goes last: without root, setgroups and setgid would be refused.
    if (user.dropFromRoot &&
        (::setgroups(0, nullptr) != 0 || ::setgid(user.gid) != 0 || ::setuid(user.uid) != 0)) {
      ::_exit(255);
    }
    int result = 254;
    try {
      result = body();
    } catch (...) {
      result = 253;
    }
    std::fflush(nullptr);
    ::_exit(result);
  }
  int status = 0;
  while (::waitpid(child, &status, 0) < 0) {
    if (errno != EINTR) return -1;
  }
  if (!WIFEXITED(status) || WEXITSTATUS(status) == 255) return -1;
  return WEXITSTATUS(status);
}

}  // namespace tav::test
