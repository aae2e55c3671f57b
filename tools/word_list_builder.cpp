#include "tools/word_list_builder.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <unordered_map>
#include <unordered_set>

#include "grid/grid.h"

namespace tav {

namespace {

constexpr char32_t kFirstFolded = 0xC0;
constexpr char32_t kLastFolded = 0x17F;

// The letters each character from U+00C0 to U+017F stands for: capitals for
// a capital, small letters for a small one, null for the two signs × and ÷.
// clang-format off
constexpr const char* kLatinLetters[kLastFolded - kFirstFolded + 1] = {
    // U+00C0
    "A", "A", "A", "A", "A", "A", "AE", "C", "E", "E", "E", "E", "I", "I", "I", "I",
    "D", "N", "O", "O", "O", "O", "O", nullptr, "O", "U", "U", "U", "U", "Y", "TH", "ss",
    "a", "a", "a", "a", "a", "a", "ae", "c", "e", "e", "e", "e", "i", "i", "i", "i",
    "d", "n", "o", "o", "o", "o", "o", nullptr, "o", "u", "u", "u", "u", "y", "th", "y",
    // U+0100
    "A", "a", "A", "a", "A", "a", "C", "c", "C", "c", "C", "c", "C", "c", "D", "d",
    "D", "d", "E", "e", "E", "e", "E", "e", "E", "e", "E", "e", "G", "g", "G", "g",
    "G", "g", "G", "g", "H", "h", "H", "h", "I", "i", "I", "i", "I", "i", "I", "i",
    "I", "i", "IJ", "ij", "J", "j", "K", "k", "k", "L", "l", "L", "l", "L", "l", "L",
    "l", "L", "l", "N", "n", "N", "n", "N", "n", "n", "N", "n", "O", "o", "O", "o",
    "O", "o", "OE", "oe", "R", "r", "R", "r", "R", "r", "S", "s", "S", "s", "S", "s",
    "S", "s", "T", "t", "T", "t", "T", "t", "U", "u", "U", "u", "U", "u", "U", "u",
    "U", "u", "U", "u", "W", "w", "Y", "y", "Y", "Z", "z", "Z", "z", "Z", "z", "s",
};
// clang-format on

// Decodes the character at `pos` and moves past it; false on invalid UTF-8
// (a stray or missing continuation byte, an overlong form, a surrogate, or
// a value above U+10FFFF).
bool DecodeNext(std::string_view text, size_t& pos, char32_t& code) {
  const auto lead = static_cast<unsigned char>(text[pos]);
  int extra;
  char32_t least;
  if (lead < 0x80) {
    code = lead;
    ++pos;
    return true;
  } else if (lead >= 0xC2 && lead <= 0xDF) {
    extra = 1, least = 0x80, code = lead & 0x1F;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    extra = 2, least = 0x800, code = lead & 0x0F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    extra = 3, least = 0x10000, code = lead & 0x07;
  } else {
    return false;
  }
  if (pos + extra >= text.size()) return false;
  for (int i = 1; i <= extra; ++i) {
    const auto next = static_cast<unsigned char>(text[pos + i]);
    if ((next & 0xC0) != 0x80) return false;
    code = (code << 6) | (next & 0x3F);
  }
  if (code < least || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return false;
  pos += extra + 1;
  return true;
}

bool IsValidUtf8(std::string_view text) {
  char32_t code;
  for (size_t pos = 0; pos < text.size();) {
    if (!DecodeNext(text, pos, code)) return false;
  }
  return true;
}

// The letters of a word, still in their own case, or nothing when some
// character is not a letter that folds.
std::optional<std::string> CasedLetters(std::string_view text) {
  std::string letters;
  char32_t code;
  for (size_t pos = 0; pos < text.size();) {
    if (!DecodeNext(text, pos, code)) return std::nullopt;
    if ((code >= 'A' && code <= 'Z') || (code >= 'a' && code <= 'z')) {
      letters += static_cast<char>(code);
    } else if (code >= kFirstFolded && code <= kLastFolded &&
               kLatinLetters[code - kFirstFolded] != nullptr) {
      letters += kLatinLetters[code - kFirstFolded];
    } else {
      return std::nullopt;
    }
  }
  return letters;
}

bool MixesCase(std::string_view letters) {
  const bool capital =
      std::any_of(letters.begin(), letters.end(), [](char c) { return c >= 'A' && c <= 'Z'; });
  const bool small =
      std::any_of(letters.begin(), letters.end(), [](char c) { return c >= 'a' && c <= 'z'; });
  return capital && small;
}

std::string ToCapitals(std::string letters) {
  for (char& c : letters) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return letters;
}

// Blanks, apostrophes and hyphens: what joins the words of a phrase.
bool IsPhraseMark(char32_t code) {
  return code == ' ' || code == '\t' || code == 0xA0 || code == '\'' || code == 0x2019 ||
         code == '-' || code == 0x2010;
}

// The text without its phrase marks; `found` tells whether there were any.
std::string WithoutPhraseMarks(std::string_view text, bool& found) {
  std::string kept;
  found = false;
  char32_t code;
  for (size_t pos = 0; pos < text.size();) {
    const size_t start = pos;
    if (!DecodeNext(text, pos, code)) return std::string(text);
    if (IsPhraseMark(code)) {
      found = true;
    } else {
      kept.append(text.substr(start, pos - start));
    }
  }
  return kept;
}

std::string_view TrimBlanks(std::string_view text) {
  const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r'; };
  while (!text.empty() && blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && blank(text.back())) text.remove_suffix(1);
  return text;
}

std::string LineError(std::string_view name, int line, std::string_view what) {
  return std::string(name) + ":" + std::to_string(line) + ": " + std::string(what);
}

// The positions of `offers` (a list's new words of one length, in list
// order) that fill `room`: higher scores first, and the cut falls within
// the score that no longer fits whole.
std::vector<size_t> PositionsToKeep(const std::vector<const Offer*>& offers, size_t room,
                                    CutRule cut) {
  std::vector<size_t> order(offers.size());
  for (size_t i = 0; i < order.size(); ++i) order[i] = i;
  std::stable_sort(order.begin(), order.end(),
                   [&](size_t a, size_t b) { return offers[a]->score > offers[b]->score; });
  std::vector<size_t> kept;
  for (size_t first = 0; first < order.size() && kept.size() < room;) {
    size_t end = first;
    while (end < order.size() && offers[order[end]]->score == offers[order[first]]->score) ++end;
    const size_t tier = end - first;
    for (size_t i : CutPositions(tier, std::min(tier, room - kept.size()), cut)) {
      kept.push_back(order[first + i]);
    }
    first = end;
  }
  return kept;
}

}  // namespace

std::optional<int64_t> ParseScore(std::string_view text) {
  text = TrimBlanks(text);
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  int64_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || error != std::errc() || end != text.data() + text.size()) {
    return std::nullopt;
  }
  return value;
}

Entry ParseListLine(std::string_view line, const BuildOptions& options) {
  Entry entry;
  std::string_view text = line;
  const size_t semicolon = text.rfind(';');
  if (semicolon != std::string_view::npos) {
    entry.score = ParseScore(text.substr(semicolon + 1));
    if (!entry.score) {
      entry.verdict = Verdict::kBadScore;
      return entry;
    }
    text = text.substr(0, semicolon);
  }
  text = TrimBlanks(text);
  if (text.empty()) {
    entry.verdict = Verdict::kBlank;
    return entry;
  }
  bool phrase = false;
  const std::string joined = WithoutPhraseMarks(text, phrase);
  if (phrase && !options.join) {
    entry.verdict = Verdict::kPhrase;
    return entry;
  }
  const std::optional<std::string> letters = CasedLetters(joined);
  if (!letters) {
    entry.verdict = Verdict::kOtherCharacter;
  } else if (MixesCase(*letters) && !options.keepCapitalised) {
    entry.verdict = Verdict::kCapitalised;
  } else if (options.dropCapitals && ToCapitals(*letters) == *letters) {
    entry.verdict = Verdict::kAllCapitals;
  } else if (entry.score && options.minScore && *entry.score < *options.minScore) {
    entry.verdict = Verdict::kLowScore;
  } else if (letters->size() < kMinWordLength || letters->size() > kMaxWordLength) {
    entry.verdict = Verdict::kWrongLength;
  } else {
    entry.verdict = Verdict::kKept;
    entry.word = ToCapitals(*letters);
  }
  return entry;
}

ListWords ParseWordList(std::string_view bytes, std::string_view name,
                        const BuildOptions& options) {
  ListWords list;
  std::unordered_map<std::string, size_t> position;  // word -> its place in list.offers
  int number = 0;
  for (size_t start = 0; start < bytes.size();) {
    size_t end = bytes.find('\n', start);
    if (end == std::string_view::npos) end = bytes.size();
    std::string_view line = bytes.substr(start, end - start);
    start = end + 1;
    ++number;
    if (!IsValidUtf8(line)) {
      list.error = LineError(name, number, "invalid UTF-8");
      return list;
    }
    // A byte order mark is no part of the first entry.
    if (number == 1 && line.starts_with("\xEF\xBB\xBF")) line.remove_prefix(3);
    Entry entry = ParseListLine(line, options);
    if (entry.verdict == Verdict::kBadScore) {
      list.error = LineError(name, number, "the score after ';' is not an integer");
      return list;
    }
    if (entry.verdict != Verdict::kKept) continue;
    const int64_t score = entry.score.value_or(0);
    const auto [found, added] = position.try_emplace(entry.word, list.offers.size());
    if (added) {
      list.offers.push_back(Offer{std::move(entry.word), score});
    } else {
      Offer& earlier = list.offers[found->second];
      earlier.score = std::max(earlier.score, score);
    }
  }
  return list;
}

std::vector<size_t> CutPositions(size_t count, size_t keep, CutRule cut) {
  std::vector<size_t> positions;
  if (keep >= count || cut == CutRule::kHead) {
    for (size_t i = 0; i < std::min(count, keep); ++i) positions.push_back(i);
    return positions;
  }
  // The middle of each of `keep` equal stretches of the list.
  for (size_t k = 0; k < keep; ++k) positions.push_back((2 * k + 1) * count / (2 * keep));
  return positions;
}

Selection SelectWords(const std::vector<ListWords>& lists, CutRule cut) {
  Selection selection;
  std::unordered_set<std::string_view> seen;
  for (const ListWords& list : lists) {
    std::array<std::vector<const Offer*>, kMaxWordLength + 1> fresh;
    for (const Offer& offer : list.offers) {
      if (!seen.insert(offer.word).second) continue;
      fresh[offer.word.size()].push_back(&offer);
      ++selection.offered[offer.word.size()];
    }
    for (int length = kMinWordLength; length <= kMaxWordLength; ++length) {
      std::vector<std::string>& kept = selection.kept[length];
      const size_t room = static_cast<size_t>(kCapacity[length]) - kept.size();
      for (size_t i : PositionsToKeep(fresh[length], room, cut)) {
        kept.push_back(fresh[length][i]->word);
      }
    }
  }
  for (auto& kept : selection.kept) std::sort(kept.begin(), kept.end(), WordBefore);
  return selection;
}

WordStore BuildStore(const Selection& selection) {
  WordStore store;
  for (int length = kMinWordLength; length <= kMaxWordLength; ++length) {
    const std::vector<std::string>& kept = selection.kept[length];
    store.wordCount[length] = static_cast<int16_t>(kept.size());
    for (size_t i = 0; i < kept.size(); ++i)
      store.lists[length].Set(static_cast<int>(i) + 1, kept[i]);
    if (!kept.empty() && WordBefore(store.lastWord, kept.back())) store.lastWord = kept.back();
  }
  return store;
}

std::string SelectionReport(const Selection& selection) {
  std::string report = "length    kept  offered  capacity\n";
  char line[80];
  int kept = 0;
  int offered = 0;
  for (int length = kMinWordLength; length <= kMaxWordLength; ++length) {
    const int count = static_cast<int>(selection.kept[length].size());
    std::snprintf(line, sizeof line, "%6d  %6d  %7d  %8d\n", length, count,
                  selection.offered[length], kCapacity[length]);
    report += line;
    kept += count;
    offered += selection.offered[length];
  }
  std::snprintf(line, sizeof line, " total  %6d  %7d  %8d\n", kept, offered, kTotalCapacity);
  report += line;
  for (int length = kMinWordLength; length <= kMaxWordLength; ++length) {
    const int count = static_cast<int>(selection.kept[length].size());
    if (count >= kMinimumWordCount[length]) continue;
    std::snprintf(line, sizeof line,
                  "warning: %d-letter words: %d, fewer than the %d a grid needs\n", length, count,
                  kMinimumWordCount[length]);
    report += line;
  }
  return report;
}

}  // namespace tav
