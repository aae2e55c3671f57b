#include "tools/word_list_builder.h"

#include <utf8proc.h>

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <set>

#include "grid/grid.h"

namespace tav {

namespace {

// The Latin letters that canonical decomposition leaves whole, as they are
// spelled in capitals, with the case of the letter itself.
struct SpelledLetter {
  char32_t code;
  // One or two capitals, which all count towards the word's length.
  const char* letters;
  bool capital;
  bool small;
};

// ß and ẞ count as neither case: words written all in capitals keep ß.
constexpr SpelledLetter kSpelledLetters[] = {
    {0x00C6, "AE", true, false},  {0x00E6, "AE", false, true},   // Æ æ
    {0x00D0, "D", true, false},   {0x00F0, "D", false, true},    // Ð ð
    {0x00D8, "O", true, false},   {0x00F8, "O", false, true},    // Ø ø
    {0x00DE, "TH", true, false},  {0x00FE, "TH", false, true},   // Þ þ
    {0x00DF, "SS", false, false}, {0x1E9E, "SS", false, false},  // ß ẞ
    {0x0110, "D", true, false},   {0x0111, "D", false, true},    // Đ đ
    {0x0126, "H", true, false},   {0x0127, "H", false, true},    // Ħ ħ
    {0x0131, "I", false, true},                                  // ı
    {0x0132, "IJ", true, false},  {0x0133, "IJ", false, true},   // Ĳ ĳ
    {0x0138, "K", false, true},                                  // ĸ
    {0x013F, "L", true, false},   {0x0140, "L", false, true},    // Ŀ ŀ
    {0x0141, "L", true, false},   {0x0142, "L", false, true},    // Ł ł
    {0x0149, "N", false, true},                                  // ŉ
    {0x014A, "N", true, false},   {0x014B, "N", false, true},    // Ŋ ŋ
    {0x0152, "OE", true, false},  {0x0153, "OE", false, true},   // Œ œ
    {0x0166, "T", true, false},   {0x0167, "T", false, true},    // Ŧ ŧ
    {0x017F, "S", false, true},                                  // ſ
};

// German spelling of the vowels with two dots (in NFC).
constexpr SpelledLetter kGermanLetters[] = {
    {0x00C4, "AE", true, false}, {0x00E4, "AE", false, true},  // Ä ä
    {0x00D6, "OE", true, false}, {0x00F6, "OE", false, true},  // Ö ö
    {0x00DC, "UE", true, false}, {0x00FC, "UE", false, true},  // Ü ü
};

// Decodes the character at `pos` and moves past it; false on invalid UTF-8
// (a stray or missing continuation byte, an overlong form, a surrogate, or
// a value above U+10FFFF).
bool DecodeNext(std::string_view text, size_t& pos, char32_t& code) {
  // Most characters of most lists are ASCII, each its own byte.
  if (static_cast<unsigned char>(text[pos]) < 0x80) {
    code = static_cast<unsigned char>(text[pos++]);
    return true;
  }
  utf8proc_int32_t decoded;
  const auto size = utf8proc_iterate(reinterpret_cast<const utf8proc_uint8_t*>(text.data()) + pos,
                                     static_cast<utf8proc_ssize_t>(text.size() - pos), &decoded);
  if (size <= 0) return false;
  code = static_cast<char32_t>(decoded);
  pos += static_cast<size_t>(size);
  return true;
}

bool IsAscii(std::string_view text) {
  return std::all_of(text.begin(), text.end(),
                     [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

bool IsValidUtf8(std::string_view text) {
  if (IsAscii(text)) return true;
  char32_t code;
  for (size_t pos = 0; pos < text.size();) {
    if (!DecodeNext(text, pos, code)) return false;
  }
  return true;
}

template <size_t N>
const SpelledLetter* FindSpelled(const SpelledLetter (&table)[N], char32_t code) {
  for (const SpelledLetter& letter : table) {
    if (letter.code == code) return &letter;
  }
  return nullptr;
}

// Adds one letter that needs no decomposition; false when `code` is none.
bool AppendWholeLetter(char32_t code, Language language, FoldedLetters& folded) {
  if ((code >= 'A' && code <= 'Z') || (code >= 'a' && code <= 'z')) {
    // This test is enough only because the condition above has let nothing but ASCII letters in. A
    // small q becomes 113 - 97 + 65 = 81, a capital Q.
    const bool capital = code <= 'Z';
    folded.capitals += static_cast<char>(capital ? code : code - 'a' + 'A');
    (capital ? folded.hasCapital : folded.hasSmall) = true;
    return true;
  }
  // The German table goes first, so Ä gives AE there. In other languages it is in neither table,
  // and AppendFolded decomposes it to a plain A.
  const SpelledLetter* spelled =
      language == Language::kGerman ? FindSpelled(kGermanLetters, code) : nullptr;
  if (spelled == nullptr) spelled = FindSpelled(kSpelledLetters, code);
  if (spelled == nullptr) return false;
  folded.capitals += spelled->letters;
  folded.hasCapital |= spelled->capital;
  folded.hasSmall |= spelled->small;
  return true;
}

// Adds the letters of one character of an NFC text: the letter itself, or
// its canonical decomposition without its marks (é: E, ș: S, ǣ: AE).
bool AppendFolded(char32_t code, Language language, FoldedLetters& folded) {
  if (AppendWholeLetter(code, language, folded)) return true;
  utf8proc_int32_t parts[8];
  const auto options = static_cast<utf8proc_option_t>(UTF8PROC_DECOMPOSE | UTF8PROC_STRIPMARK);
  const utf8proc_ssize_t count = utf8proc_decompose_char(static_cast<utf8proc_int32_t>(code), parts,
                                                         std::size(parts), options, nullptr);
  // When the parts do not fit, the count returned is the size needed, so it must be checked before
  // `parts` is read.
  if (count < 0 || count > static_cast<utf8proc_ssize_t>(std::size(parts))) return false;
  // A mark standing alone is stripped to no parts and adds nothing, without failing. A failure
  // halfway leaves the earlier letters in `folded`, which FoldLetters then discards.
  for (utf8proc_ssize_t i = 0; i < count; ++i) {
    if (!AppendWholeLetter(static_cast<char32_t>(parts[i]), language, folded)) return false;
  }
  return true;
}

// The text in NFC, so that a letter and its marks are one character.
std::optional<std::string> Composed(std::string_view text) {
  // The library allocates this buffer with malloc, hence the free below; on an error there is
  // nothing to release.
  utf8proc_uint8_t* composed = nullptr;
  const auto options = static_cast<utf8proc_option_t>(UTF8PROC_STABLE | UTF8PROC_COMPOSE);
  const utf8proc_ssize_t size =
      utf8proc_map(reinterpret_cast<const utf8proc_uint8_t*>(text.data()),
                   static_cast<utf8proc_ssize_t>(text.size()), &composed, options);
  if (size < 0) return std::nullopt;
  std::string result(reinterpret_cast<const char*>(composed), static_cast<size_t>(size));
  std::free(composed);
  return result;
}

// Blanks, apostrophes and hyphens: what joins the words of a phrase.
bool IsPhraseMark(char32_t code) {
  // Beside ASCII these are the no-break space, the curly apostrophe and the Unicode hyphen. Other
  // dashes are not phrase marks and make the entry one with another character.
  return code == ' ' || code == '\t' || code == 0xA0 || code == '\'' || code == 0x2019 ||
         code == '-' || code == 0x2010;
}

// The text without its phrase marks; `found` tells whether there were any.
std::string WithoutPhraseMarks(std::string_view text, bool& found) {
  found = false;
  // The phrase marks beyond ASCII stand only in a text that is not.
  if (std::none_of(text.begin(), text.end(), [](char c) {
        return static_cast<unsigned char>(c) >= 0x80 || c == ' ' || c == '\t' || c == '\'' ||
               c == '-';
      })) {
    return std::string(text);
  }
  std::string kept;
  char32_t code;
  size_t runStart = 0;  // where the characters not yet kept begin
  for (size_t pos = 0; pos < text.size();) {
    const size_t start = pos;
    if (!DecodeNext(text, pos, code)) return std::string(text);
    if (IsPhraseMark(code)) {
      found = true;
      kept.append(text.substr(runStart, start - runStart));
      runStart = pos;
    }
  }
  kept.append(text.substr(runStart));
  return kept;
}

std::string_view TrimBlanks(std::string_view text) {
  // The carriage return is included so that lines ending in CR LF read like the others.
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
  // Scores 90, 50, 90, 50, 50 with room for 3 give the order 0, 2, 1, 3, 4. Both 90s are kept, and
  // one place is left for the three 50s: kHead takes position 1, the even spread position 3.
  std::vector<size_t> order(offers.size());
  for (size_t i = 0; i < order.size(); ++i) order[i] = i;
  // The sort must be stable: CutPositions chooses by place within a score, which means something
  // only while equal scores keep their list order.
  std::stable_sort(order.begin(), order.end(),
                   [&](size_t a, size_t b) { return offers[a]->score > offers[b]->score; });
  std::vector<size_t> kept;
  for (size_t first = 0; first < order.size() && kept.size() < room;) {
    size_t end = first;
    while (end < order.size() && offers[order[end]]->score == offers[order[first]]->score) ++end;
    const size_t tier = end - first;
    // Every tier but the last one reached fits whole, and then CutPositions returns all of it
    // under either rule.
    for (size_t i : CutPositions(tier, std::min(tier, room - kept.size()), cut)) {
      kept.push_back(order[first + i]);
    }
    first = end;
  }
  return kept;
}

}  // namespace

std::optional<FoldedLetters> FoldLetters(std::string_view text, Language language) {
  // ASCII is its own NFC: most lines of most lists need no composing.
  FoldedLetters folded;
  if (IsAscii(text)) {
    // Only the 52 letters of ASCII fold to capitals; any other character is none.
    folded.capitals.resize(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
      const char c = text[i];
      const bool capital = c >= 'A' && c <= 'Z';
      if (!capital && !(c >= 'a' && c <= 'z')) return std::nullopt;
      folded.capitals[i] = capital ? c : static_cast<char>(c - 'a' + 'A');
      (capital ? folded.hasCapital : folded.hasSmall) = true;
    }
    return folded;
  }
  const std::optional<std::string> composed = Composed(text);
  if (!composed) return std::nullopt;
  const std::string_view letters = *composed;
  char32_t code;
  for (size_t pos = 0; pos < letters.size();) {
    if (!DecodeNext(letters, pos, code) || !AppendFolded(code, language, folded)) {
      return std::nullopt;
    }
  }
  return folded;
}

std::optional<int64_t> ParseScore(std::string_view text) {
  text = TrimBlanks(text);
  // std::from_chars accepts a minus sign but no plus sign.
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  int64_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The number must fill the text: "50x", an empty text and a value too large for 64 bits all give
  // nothing.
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
    if (!entry.score || (options.percentScores && (*entry.score < 0 || *entry.score > 100))) {
      entry.verdict = Verdict::kBadScore;
      return entry;
    }
    text = text.substr(0, semicolon);
  }
  if (!entry.score) entry.score = options.unscored;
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
  const std::optional<FoldedLetters> letters = FoldLetters(joined, options.language);
  const size_t size = letters ? letters->capitals.size() : 0;
  if (!letters) {
    entry.verdict = Verdict::kOtherCharacter;
  } else if (letters->hasCapital && letters->hasSmall && !options.keepCapitalised) {
    entry.verdict = Verdict::kCapitalised;
  } else if (options.dropCapitals && letters->hasCapital && !letters->hasSmall) {
    entry.verdict = Verdict::kAllCapitals;
  } else if (entry.score && options.minScore && *entry.score < *options.minScore) {
    entry.verdict = Verdict::kLowScore;
  } else if (size < kMinWordLength || size > static_cast<size_t>(options.longestWord)) {
    entry.verdict = Verdict::kWrongLength;
    entry.overLongest = size > static_cast<size_t>(options.longestWord);
  } else {
    entry.verdict = Verdict::kKept;
    entry.word = letters->capitals;
  }
  return entry;
}

namespace {

// Letters to each half of a packed word: 27^13 is below 2^64.
constexpr int kLettersPerHalf = PackedWord::kMostLetters / 2;

// The weight of place `at` within its half: 27^(12 - place).
uint64_t PlaceWeight(int at) {
  uint64_t weight = 1;
  for (int place = at % kLettersPerHalf; place < kLettersPerHalf - 1; ++place) weight *= 27;
  return weight;
}

// Each word once, at its first place, with the best score of its places;
// sorted by word, not hashed, so that a list's millions of words need only
// an index each more.
void KeepFirstOfEachWord(std::deque<Offer>& offers) {
  // A list in word order without repeats, as most are, keeps every word.
  if (std::adjacent_find(offers.begin(), offers.end(), [](const Offer& a, const Offer& b) {
        return !(a.word < b.word);
      }) == offers.end()) {
    return;
  }
  std::vector<uint32_t> order(offers.size());
  for (size_t i = 0; i < order.size(); ++i) order[i] = static_cast<uint32_t>(i);
  std::sort(order.begin(), order.end(), [&](uint32_t a, uint32_t b) {
    return offers[a].word != offers[b].word ? offers[a].word < offers[b].word : a < b;
  });
  std::vector<bool> dropped(offers.size(), false);
  for (size_t first = 0; first < order.size();) {
    size_t end = first + 1;
    Offer& kept = offers[order[first]];
    for (; end < order.size() && offers[order[end]].word == kept.word; ++end) {
      kept.score = std::max(kept.score, offers[order[end]].score);
      dropped[order[end]] = true;
    }
    first = end;
  }
  order = {};
  size_t to = 0;
  for (size_t from = 0; from < offers.size(); ++from) {
    if (!dropped[from]) offers[to++] = offers[from];
  }
  offers.resize(to);
}

}  // namespace

PackedWord::PackedWord(std::string_view capitals) {
  int at = 0;
  uint64_t weight = PlaceWeight(0);
  for (const char c : capitals) {
    if (c < 'A' || c > 'Z' || at == kMostLetters) continue;
    halves_[static_cast<size_t>(at / kLettersPerHalf)] +=
        static_cast<uint64_t>(c - 'A' + 1) * weight;
    ++at;
    weight = at % kLettersPerHalf == 0 ? PlaceWeight(0) : weight / 27;
  }
}

int PackedWord::LetterAt(int at) const {
  return static_cast<int>(halves_[static_cast<size_t>(at / kLettersPerHalf)] / PlaceWeight(at) %
                          27);
}

std::string PackedWord::Text() const {
  // Each half's letters, the last first, as the digits of its number.
  std::array<char, kMostLetters> letters{};
  for (size_t half = 0; half < halves_.size() && halves_[half] != 0; ++half) {
    uint64_t number = halves_[half];
    for (int at = kLettersPerHalf - 1; at >= 0; --at) {
      letters[half * kLettersPerHalf + static_cast<size_t>(at)] = static_cast<char>(number % 27);
      number /= 27;
    }
  }
  const auto end = std::find(letters.begin(), letters.end(), 0);
  std::string text(letters.begin(), end);
  for (char& c : text) c = static_cast<char>('A' + c - 1);
  return text;
}

size_t PackedWord::size() const {
  size_t length = 0;
  while (length < static_cast<size_t>(kMostLetters) && LetterAt(static_cast<int>(length)) != 0) {
    ++length;
  }
  return length;
}

ListParser::ListParser(std::string_view name, const BuildOptions& options)
    : name_(name), options_(options) {}

void ListParser::Feed(std::string_view lines) {
  for (size_t start = 0; start < lines.size() && list_.error.empty();) {
    size_t end = lines.find('\n', start);
    if (end == std::string_view::npos) end = lines.size();
    TakeLine(lines.substr(start, end - start));
    start = end + 1;
  }
}

void ListParser::TakeLine(std::string_view line) {
  ++number_;
  if (!IsValidUtf8(line)) {
    list_.error = LineError(name_, number_, "invalid UTF-8");
    return;
  }
  // A byte order mark is no part of the first entry.
  if (number_ == 1 && line.starts_with("\xEF\xBB\xBF")) line.remove_prefix(3);
  Entry entry = ParseListLine(line, options_);
  ++list_.verdicts[static_cast<size_t>(entry.verdict)];
  if (entry.overLongest) ++list_.overLongest;
  if (entry.verdict == Verdict::kBadScore) {
    list_.error = LineError(name_, number_,
                            options_.percentScores ? "the score after ';' is not from 0 to 100"
                                                   : "the score after ';' is not an integer");
    return;
  }
  if (entry.verdict == Verdict::kKept) {
    list_.offers.push_back(Offer{entry.word, entry.score.value_or(0)});
  }
}

ListWords ListParser::Finish() {
  KeepFirstOfEachWord(list_.offers);
  list_.eachWordOnce = true;
  return std::move(list_);
}

ListWords ParseWordList(std::string_view bytes, std::string_view name,
                        const BuildOptions& options) {
  ListParser parser(name, options);
  parser.Feed(bytes);
  return parser.Finish();
}

int ScoreOfLevel(int level) {
  // Lower levels score higher: level 10 gives 90 and level 35 gives 65.
  return 100 - level;
}

ListWords ScoredByLevel(ListWords words, int level) {
  // All offers of one list get the same score, so whatever they had before is lost; the list is
  // taken by value and the caller's copy stays as it was.
  for (Offer& offer : words.offers) offer.score = ScoreOfLevel(level);
  return words;
}

ListWords MergeRanked(const std::vector<ListWords>& parts) {
  ListWords merged;
  for (const ListWords& part : parts) {
    for (size_t v = 0; v < kVerdictCount; ++v) merged.verdicts[v] += part.verdicts[v];
    merged.offers.insert(merged.offers.end(), part.offers.begin(), part.offers.end());
  }
  KeepFirstOfEachWord(merged.offers);
  merged.eachWordOnce = true;
  std::sort(merged.offers.begin(), merged.offers.end(),
            [](const Offer& a, const Offer& b) { return a.word < b.word; });
  return merged;
}

// Returns rising positions without repeats. With 10 words and 3 to keep, the even rule gives 10 /
// 6 = 1, 30 / 6 = 5 and 50 / 6 = 8. When `keep` is 0 the loop does not run, so nothing is divided
// by zero.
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

std::array<int, kMaxWordLength + 1> RoomLimits(int percent) {
  std::array<int, kMaxWordLength + 1> limit{};
  for (int length = kMinWordLength; length <= kMaxWordLength; ++length) {
    // Multiplied before dividing, as 50 / 100 alone would be 0 in integers; the result is rounded
    // down. A percentage from 0 to 100 keeps the limit within the capacity.
    limit[length] = kCapacity[length] * percent / 100;
  }
  return limit;
}

Selection SelectWords(const std::vector<ListWords>& lists, CutRule cut, int roomPercent) {
  Selection selection;
  selection.limit = RoomLimits(roomPercent);
  // The words of the earlier lists, sorted.
  std::vector<PackedWord> seen;
  for (const ListWords& list : lists) {
    for (size_t v = 0; v < kVerdictCount; ++v) selection.verdicts[v] += list.verdicts[v];
    // A list read from a file offers each word once; one put together
    // otherwise may not.
    std::set<PackedWord> taken;
    std::array<std::vector<const Offer*>, kMaxWordLength + 1> fresh;
    for (const Offer& offer : list.offers) {
      if (std::binary_search(seen.begin(), seen.end(), offer.word)) continue;
      if (!list.eachWordOnce && !taken.insert(offer.word).second) continue;
      fresh[offer.word.size()].push_back(&offer);
      ++selection.offered[offer.word.size()];
    }
    for (int length = kMinWordLength; length <= kMaxWordLength; ++length) {
      std::vector<std::string>& kept = selection.kept[length];
      const size_t room = static_cast<size_t>(selection.limit[length]) - kept.size();
      for (size_t i : PositionsToKeep(fresh[length], room, cut)) {
        kept.push_back(fresh[length][i]->word.Text());
      }
    }
    if (&list == &lists.back()) break;
    const size_t earlier = seen.size();
    for (const Offer& offer : list.offers) seen.push_back(offer.word);
    std::sort(seen.begin() + static_cast<std::ptrdiff_t>(earlier), seen.end());
    std::inplace_merge(seen.begin(), seen.begin() + static_cast<std::ptrdiff_t>(earlier),
                       seen.end());
  }
  for (auto& kept : selection.kept) std::sort(kept.begin(), kept.end(), WordBefore);
  return selection;
}

WordStore BuildStore(const Selection& selection) {
  WordStore store;
  for (int length = kMinWordLength; length <= kMaxWordLength; ++length) {
    const std::vector<std::string>& kept = selection.kept[length];
    // The count is narrowed to 16 bits, so a selection must stay within what that type holds.
    store.wordCount[length] = static_cast<int16_t>(kept.size());
    // Places in the store count from 1, so kept[0] goes to place 1.
    for (size_t i = 0; i < kept.size(); ++i)
      store.lists[length].Set(static_cast<int>(i) + 1, kept[i]);
    // Each list is sorted, so its last element is enough to find the last word over all lengths.
    if (!kept.empty() && WordBefore(store.lastWord, kept.back())) store.lastWord = kept.back();
  }
  return store;
}

namespace {

// The lines that dropped entries, by reason, and what keeps them.
struct DropReason {
  Verdict verdict;
  const char* text;
};

// The report follows this order. Blank lines have no row because they lose no entry, and a bad
// score ends the reading before there is a selection.
constexpr DropReason kDropReasons[] = {
    {Verdict::kOtherCharacter, "with a character that is not a Latin letter"},
    {Verdict::kPhrase, "with blanks, apostrophes or hyphens (--join keeps them)"},
    {Verdict::kCapitalised, "mixing capitals and small letters (--keep-capitalised keeps them)"},
    {Verdict::kAllCapitals, "written all in capitals (--drop-capitals)"},
    {Verdict::kLowScore, "scored below --min-score"},
    {Verdict::kWrongLength, "of fewer than 2 or more than 9 letters"},
};

}  // namespace

std::string SelectionReport(const Selection& selection) {
  std::string report = "length    kept  offered   limit  capacity    free\n";
  // Every line is formatted into this one buffer; snprintf would cut a longer text short, so a new
  // reason has to fit its size.
  char line[120];
  int kept = 0;
  int offered = 0;
  int limit = 0;
  for (int length = kMinWordLength; length <= kMaxWordLength; ++length) {
    const int count = static_cast<int>(selection.kept[length].size());
    // The last column is measured against the capacity, not the limit: with a capacity of 1000, a
    // limit of 500 and 500 kept, it shows 500 free.
    std::snprintf(line, sizeof line, "%6d  %6d  %7d  %6d  %8d  %6d\n", length, count,
                  selection.offered[length], selection.limit[length], kCapacity[length],
                  kCapacity[length] - count);
    report += line;
    kept += count;
    offered += selection.offered[length];
    limit += selection.limit[length];
  }
  std::snprintf(line, sizeof line, " total  %6d  %7d  %6d  %8d  %6d\n", kept, offered, limit,
                kTotalCapacity, kTotalCapacity - kept);
  report += line;
  for (const DropReason& reason : kDropReasons) {
    // These are counts of lines, while the offered column counts different words, so the two do
    // not add up to a total.
    const int count = selection.verdicts[static_cast<size_t>(reason.verdict)];
    if (count == 0) continue;
    std::snprintf(line, sizeof line, "dropped: %d %s %s\n", count, count == 1 ? "entry" : "entries",
                  reason.text);
    report += line;
  }
  for (int length = kMinWordLength; length <= kMaxWordLength; ++length) {
    const int count = static_cast<int>(selection.kept[length].size());
    // The warning looks at what was kept after the cut, so a low room percentage can cause it even
    // when the lists offer plenty.
    if (count >= kMinimumWordCount[length]) continue;
    std::snprintf(line, sizeof line,
                  "warning: %d-letter words: %d, fewer than the %d a grid needs\n", length, count,
                  kMinimumWordCount[length]);
    report += line;
  }
  return report;
}

}  // namespace tav
