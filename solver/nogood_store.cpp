// The no-goods learnt at restarts and their watches by (slot, word).
#include "solver/nogood_store.h"

namespace tav {

namespace {

// The choices kept at most, over all no-goods (8 bytes each, with 8 bytes
// and two watches per no-good): a store under 1 MiB, reserved once.
constexpr size_t kMostChoices = size_t{1} << 15;

}  // namespace

NogoodStore::NogoodStore() {
  choices_.reserve(kMostChoices);
  nogoods_.reserve(kMostChoices / 2);
}

// Each refused choice's refusal was proved below the choices taken before
// it: those and it never hold together again.
bool NogoodStore::LearnFromBranch(const std::vector<Choice>& branch,
                                  const std::vector<bool>& refused, const SlotDomains& domains) {
  std::vector<Choice> taken;
  for (size_t i = 0; i < branch.size(); ++i) {
    if (!refused[i]) {
      taken.push_back(branch[i]);
      continue;
    }
    if (choices_.size() + taken.size() + 1 > kMostChoices) return false;
    taken.push_back(branch[i]);
    Add(taken, domains);
    taken.pop_back();
  }
  return true;
}

void NogoodStore::Add(const std::vector<Choice>& choices, const SlotDomains& domains) {
  std::vector<Choice> open;
  for (const Choice& c : choices) {
    if (!Holds(domains, c)) open.push_back(c);
  }
  if (open.empty()) {
    // Every choice holds at the root: dropping the last one ends the search.
    rootDrops_.push_back(choices.back());
    return;
  }
  if (open.size() == 1) {
    rootDrops_.push_back(open[0]);
    return;
  }
  const auto id = static_cast<uint32_t>(nogoods_.size());
  nogoods_.push_back({static_cast<uint32_t>(choices_.size()), static_cast<uint32_t>(open.size())});
  choices_.insert(choices_.end(), open.begin(), open.end());
  watchersOf_[KeyOf(open[0])].push_back(id);
  watchersOf_[KeyOf(open[1])].push_back(id);
}

}  // namespace tav
