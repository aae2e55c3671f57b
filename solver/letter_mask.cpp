#include "solver/letter_mask.h"

#include <array>
#include <cstring>

namespace tav {

namespace {

// Eight booleans (bytes 0 or 1) in a little-endian word, gathered into eight
// bits: the multiplication moves byte i's bit to bit 56 + i without carries.
inline uint32_t GatherBytes(uint64_t bytes) {
  return static_cast<uint32_t>((bytes * 0x0102040810204080ULL) >> 56);
}

uint64_t Load8(const bool* from) {
  uint64_t word;
  std::memcpy(&word, from, sizeof word);
  if constexpr (std::endian::native == std::endian::big) word = __builtin_bswap64(word);
  return word;
}

// Byte i of entry b is bit i of b: eight bits spread to eight booleans.
constexpr std::array<uint64_t, 256> MakeSpreadTable() {
  std::array<uint64_t, 256> table{};
  for (int b = 0; b < 256; ++b) {
    uint64_t word = 0;
    for (int i = 0; i < 8; ++i) {
      if ((b >> i) & 1) word |= uint64_t{1} << (8 * i);
    }
    table[b] = word;
  }
  return table;
}
constexpr std::array<uint64_t, 256> kSpread = MakeSpreadTable();

void Store8(uint64_t word, bool* to) {
  if constexpr (std::endian::native == std::endian::big) word = __builtin_bswap64(word);
  std::memcpy(to, &word, sizeof word);
}

}  // namespace

LetterMask MaskOf(const LetterSet& set) {
  const bool* letters = set.data() + 'A';
  LetterMask mask = GatherBytes(Load8(letters)) | GatherBytes(Load8(letters + 8)) << 8 |
                    GatherBytes(Load8(letters + 16)) << 16;
  if (letters[24]) mask |= LetterMask{1} << 24;
  if (letters[25]) mask |= LetterMask{1} << 25;
  return mask;
}

void StoreMask(LetterMask mask, LetterSet& set) {
  bool* letters = set.data() + 'A';
  Store8(kSpread[mask & 0xFF], letters);
  Store8(kSpread[(mask >> 8) & 0xFF], letters + 8);
  Store8(kSpread[(mask >> 16) & 0xFF], letters + 16);
  letters[24] = (mask >> 24) & 1;
  letters[25] = (mask >> 25) & 1;
}

}  // namespace tav
