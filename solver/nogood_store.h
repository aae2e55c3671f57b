#pragma once
// The no-goods of the fill search: sets of choices "slot s takes word w" or
// "square q takes letter l" that no fill takes all together, learnt from the
// branches refused before a restart. Each no-good of two or more choices
// watches two of its choices that do not hold, filed under the choice, so
// that a slot coming down to one word, or a square to one letter, wakes only
// the no-goods that watch that very choice. A no-good of one choice drops its
// word or letter at the root for good.
//
// The store is bounded: when its choices pass a limit, it keeps the
// no-goods used most (those that dropped a word or ended a branch),
// newer ones first among equals, and forgets the rest, as SAT solvers
// manage their learnt clauses; the counts of use then fade by half, so
// that what served an old part of the search gives way.
#include <bit>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "solver/slot_domains.h"

namespace tav {

struct Choice {
  int slot;             // the slot; for a letter choice, the square
  int word;             // the word; for a letter choice, the letter (0 for 'A')
  bool letter = false;  // a square's letter rather than a slot's word
};

class NogoodStore {
 public:
  // The choices kept at most over all no-goods, before the least used go.
  static constexpr size_t kDefaultMostChoices = size_t{1} << 19;
  explicit NogoodStore(size_t mostChoices = kDefaultMostChoices);

  // Learns from a branch of choices (`refused[i]`: choice i was refused,
  // else taken, in the order made): each refused choice with the choices
  // taken before it. Call at the root. Makes room first when the store would
  // pass its limit.
  void LearnFromBranch(const std::vector<Choice>& branch, const std::vector<bool>& refused,
                       const SlotDomains& domains);
  // Adds the no-good `choices`, at the root.
  void Add(const std::vector<Choice>& choices, const SlotDomains& domains);

  // Drops at the root the words and letters of the no-goods of one choice;
  // calls dropped(choice) for each one dropped. False: some slot lost its
  // last word, or some square its last letter.
  template <typename Dropped>
  bool DropAtRoot(SlotDomains& domains, Dropped&& dropped) const {
    for (const Choice& c : rootDrops_) {
      if (!Open(domains, c)) continue;
      if (Last(domains, c)) return false;
      Drop(domains, c);
      dropped(c);
    }
    return true;
  }

  // Choice `held` has come to hold (its slot is down to that word, or its
  // square to that letter): each no-good watching it watches another choice
  // that does not hold, or its other watched choice is dropped. Calls
  // dropped(choice) for each one dropped; false when a slot would lose its
  // last word or a square its last letter.
  template <typename Dropped>
  bool Wake(SlotDomains& domains, const Choice& held, Dropped&& dropped);
  // Whether some no-good holds a letter choice.
  bool HasLetterChoices() const { return letterChoices_; }

  size_t Size() const { return nogoods_.size(); }
  // The choices held over all no-goods.
  size_t Choices() const { return choices_.size(); }
  // How many times the store has forgotten its least used no-goods.
  int Reductions() const { return reductions_; }

 private:
  static uint64_t KeyOf(const Choice& c) {
    return (uint64_t{c.letter} << 63) |
           (static_cast<uint64_t>(static_cast<uint32_t>(c.slot)) << 32) |
           static_cast<uint32_t>(c.word);
  }
  static LetterMask BitOf(const Choice& c) { return LetterMask{1} << c.word; }
  // The choice is all its slot or square has left.
  static bool Holds(const SlotDomains& domains, const Choice& c) {
    return c.letter ? domains.Letters(c.slot) == BitOf(c)
                    : domains.Count(c.slot) == 1 && domains.Has(c.slot, c.word);
  }
  // The choice may still be taken.
  static bool Open(const SlotDomains& domains, const Choice& c) {
    return c.letter ? (domains.Letters(c.slot) & BitOf(c)) != 0 : domains.Has(c.slot, c.word);
  }
  // Its slot or square has nothing else left.
  static bool Last(const SlotDomains& domains, const Choice& c) {
    return c.letter ? std::has_single_bit(domains.Letters(c.slot)) : domains.Count(c.slot) == 1;
  }
  static void Drop(SlotDomains& domains, const Choice& c) {
    if (c.letter) {
      domains.DropLetter(c.slot, c.word);
    } else {
      domains.DropWord(c.slot, c.word);
    }
  }
  // A no-good's choices are choices_[start .. start + size); the first two are watched.
  struct Nogood {
    uint32_t start;
    uint32_t size;
    uint32_t uses = 0;  // words dropped and branches ended, fading at each reduction
  };

  // At the root: keeps the most used no-goods, up to half the limit's
  // choices, with their watches found again.
  void Reduce(const SlotDomains& domains);
  void Watch(uint32_t id);

  // Kept across backtracking: the whole store lives from restart to restart.
  std::vector<Choice> choices_;
  std::vector<Nogood> nogoods_;
  std::unordered_map<uint64_t, std::vector<uint32_t>> watchersOf_;  // by KeyOf(choice)
  std::vector<Choice> rootDrops_;
  size_t mostChoices_;
  int reductions_ = 0;
  bool letterChoices_ = false;
};

template <typename Dropped>
bool NogoodStore::Wake(SlotDomains& domains, const Choice& held, Dropped&& dropped) {
  const uint64_t key = KeyOf(held);
  const auto found = watchersOf_.find(key);
  if (found == watchersOf_.end()) return true;
  std::vector<uint32_t>& watchers = found->second;
  for (size_t i = 0; i < watchers.size();) {
    const uint32_t id = watchers[i];
    Choice* c = choices_.data() + nogoods_[id].start;
    const uint32_t size = nogoods_[id].size;
    const int me = KeyOf(c[0]) == key ? 0 : 1;
    bool moved = false;
    for (uint32_t k = 2; k < size && !moved; ++k) {
      if (Holds(domains, c[k])) continue;
      std::swap(c[me], c[k]);
      watchersOf_[KeyOf(c[me])].push_back(id);
      moved = true;
    }
    if (moved) {
      // The map's nodes stay where they are: `watchers` is still this list.
      watchers[i] = watchers.back();
      watchers.pop_back();
      continue;
    }
    ++i;
    const Choice other = c[1 - me];
    if (!Open(domains, other)) continue;
    ++nogoods_[id].uses;
    if (Last(domains, other)) return false;
    Drop(domains, other);
    dropped(other);
  }
  return true;
}

}  // namespace tav
