// The no-goods learnt at restarts, their watches by (slot, word), and the
// reduction that keeps the store within its limit.
#include "solver/nogood_store.h"

#include <algorithm>
#include <numeric>

namespace tav {

NogoodStore::NogoodStore(size_t mostChoices) : mostChoices_(std::max<size_t>(mostChoices, 2)) {}

// Each refused choice's refusal was proved below the choices taken before
// it: those and it never hold together again.
void NogoodStore::LearnFromBranch(const std::vector<Choice>& branch,
                                  const std::vector<bool>& refused, const SlotDomains& domains) {
  std::vector<Choice> taken;
  for (size_t i = 0; i < branch.size(); ++i) {
    if (!refused[i]) {
      taken.push_back(branch[i]);
      continue;
    }
    if (choices_.size() + taken.size() + 1 > mostChoices_) Reduce(domains);
    // A no-good larger than the whole store is not kept.
    if (choices_.size() + taken.size() + 1 > mostChoices_) continue;
    taken.push_back(branch[i]);
    Add(taken, domains);
    taken.pop_back();
  }
}

void NogoodStore::Add(const std::vector<Choice>& choices, const SlotDomains& domains) {
  std::vector<Choice> open;
  for (const Choice& c : choices) {
    if (!Holds(domains, c)) open.push_back(c);
    letterChoices_ = letterChoices_ || c.letter;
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
  Watch(id);
}

void NogoodStore::Watch(uint32_t id) {
  const Choice* c = choices_.data() + nogoods_[id].start;
  watchersOf_[KeyOf(c[0])].push_back(id);
  watchersOf_[KeyOf(c[1])].push_back(id);
}

// The no-goods used most are kept, the newer among equals, up to half the
// limit; they are added again at the root in the order they were learnt, so
// that the choices holding there now leave them (a no-good left with one open
// choice drops its word for good).
void NogoodStore::Reduce(const SlotDomains& domains) {
  std::vector<uint32_t> order(nogoods_.size());
  std::iota(order.begin(), order.end(), 0U);
  std::sort(order.begin(), order.end(), [&](uint32_t a, uint32_t b) {
    return nogoods_[a].uses != nogoods_[b].uses ? nogoods_[a].uses > nogoods_[b].uses : a > b;
  });
  std::vector<bool> keep(nogoods_.size(), false);
  size_t kept = 0;
  for (const uint32_t id : order) {
    if (kept + nogoods_[id].size > mostChoices_ / 2) continue;
    kept += nogoods_[id].size;
    keep[id] = true;
  }
  std::vector<Choice> oldChoices;
  oldChoices.swap(choices_);
  std::vector<Nogood> oldNogoods;
  oldNogoods.swap(nogoods_);
  watchersOf_.clear();
  std::vector<Choice> one;
  for (size_t id = 0; id < oldNogoods.size(); ++id) {
    if (!keep[id]) continue;
    const Nogood& old = oldNogoods[id];
    one.assign(oldChoices.begin() + old.start, oldChoices.begin() + old.start + old.size);
    const size_t before = nogoods_.size();
    Add(one, domains);
    if (nogoods_.size() > before) nogoods_.back().uses = old.uses / 2;
  }
  ++reductions_;
}

}  // namespace tav
