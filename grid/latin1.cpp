/*
 * Finds, converts and respells the characters of a UTF-8 text that do not fit in one Latin-1 byte,
 * 0x00 to 0xFF. The three functions that take text split it with Characters and read each code
 * through CodeOf, so a broken byte counts as U+FFFD and is treated as a character Latin-1 lacks.
 * Only TransliterateToLatin1 uses the tables: kCompositions for a letter with a combining mark,
 * kClosestSpellings for other characters. The tables hold Latin-1 bytes while its result is UTF-8,
 * so whatever it takes from them passes through Utf8OfLatin1 first.
 */
#include "grid/latin1.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>

#include "grid/utf8_text.h"

namespace tav {

namespace {

// One row of the spelling table. ClosestSpelling finds rows by binary search, so they must stay in
// strictly ascending order of code; a row out of place could make its own code, or others, look as
// if they had no spelling.
struct Latin1Spelling {
  char32_t code;
  // Latin-1 bytes ending in a null, not UTF-8: U+01D5 holds the single byte 0xDC, which
  // Utf8OfLatin1 turns into 0xC3 0x9C. One character may take several letters, as U+0152 takes
  // "OE". In a new row, close the string right after a hex escape, since the escape takes in every
  // hex digit that follows it.
  const char* latin1;
};
// One pair of letter and mark with the letter they form. Composed scans the rows from the first
// and no pair occurs twice, so their order does not matter.
struct Latin1Composition {
  // An unaccented ASCII letter in each row, so its UTF-8 is one byte, and a letter that already
  // has an accent finds no match for a further mark.
  uint8_t letter;
  // U+0340 and U+0341 have rows of their own that give the same letters as U+0300 and U+0301: 0x41
  // with either 0x0300 or 0x0340 gives 0xC0.
  char32_t mark;
  // Never 0 in the table, which leaves 0 free as Composed's answer for no match.
  uint8_t composed;
};

// Generated from Unicode's decompositions: each character outside Latin-1
// that has a closest Latin-1 spelling, by code point.
constexpr Latin1Spelling kClosestSpellings[] = {
    {0x0100, "A"},
    {0x0101, "a"},
    {0x0102, "A"},
    {0x0103, "a"},
    {0x0104, "A"},
    {0x0105, "a"},
    {0x0106, "C"},
    {0x0107, "c"},
    {0x0108, "C"},
    {0x0109, "c"},
    {0x010A, "C"},
    {0x010B, "c"},
    {0x010C, "C"},
    {0x010D, "c"},
    {0x010E, "D"},
    {0x010F, "d"},
    {0x0110, "D"},
    {0x0111, "d"},
    {0x0112, "E"},
    {0x0113, "e"},
    {0x0114, "E"},
    {0x0115, "e"},
    {0x0116, "E"},
    {0x0117, "e"},
    {0x0118, "E"},
    {0x0119, "e"},
    {0x011A, "E"},
    {0x011B, "e"},
    {0x011C, "G"},
    {0x011D, "g"},
    {0x011E, "G"},
    {0x011F, "g"},
    {0x0120, "G"},
    {0x0121, "g"},
    {0x0122, "G"},
    {0x0123, "g"},
    {0x0124, "H"},
    {0x0125, "h"},
    {0x0126, "H"},
    {0x0127, "h"},
    {0x0128, "I"},
    {0x0129, "i"},
    {0x012A, "I"},
    {0x012B, "i"},
    {0x012C, "I"},
    {0x012D, "i"},
    {0x012E, "I"},
    {0x012F, "i"},
    {0x0130, "I"},
    {0x0131, "i"},
    {0x0132, "IJ"},
    {0x0133, "ij"},
    {0x0134, "J"},
    {0x0135, "j"},
    {0x0136, "K"},
    {0x0137, "k"},
    {0x0138, "k"},
    {0x0139, "L"},
    {0x013A, "l"},
    {0x013B, "L"},
    {0x013C, "l"},
    {0x013D, "L"},
    {0x013E, "l"},
    {0x013F,
     "L\xB7"
     ""},
    {0x0140,
     "l\xB7"
     ""},
    {0x0141, "L"},
    {0x0142, "l"},
    {0x0143, "N"},
    {0x0144, "n"},
    {0x0145, "N"},
    {0x0146, "n"},
    {0x0147, "N"},
    {0x0148, "n"},
    {0x0149, "'n"},
    {0x014A, "N"},
    {0x014B, "n"},
    {0x014C, "O"},
    {0x014D, "o"},
    {0x014E, "O"},
    {0x014F, "o"},
    {0x0150, "O"},
    {0x0151, "o"},
    {0x0152, "OE"},
    {0x0153, "oe"},
    {0x0154, "R"},
    {0x0155, "r"},
    {0x0156, "R"},
    {0x0157, "r"},
    {0x0158, "R"},
    {0x0159, "r"},
    {0x015A, "S"},
    {0x015B, "s"},
    {0x015C, "S"},
    {0x015D, "s"},
    {0x015E, "S"},
    {0x015F, "s"},
    {0x0160, "S"},
    {0x0161, "s"},
    {0x0162, "T"},
    {0x0163, "t"},
    {0x0164, "T"},
    {0x0165, "t"},
    {0x0166, "T"},
    {0x0167, "t"},
    {0x0168, "U"},
    {0x0169, "u"},
    {0x016A, "U"},
    {0x016B, "u"},
    {0x016C, "U"},
    {0x016D, "u"},
    {0x016E, "U"},
    {0x016F, "u"},
    {0x0170, "U"},
    {0x0171, "u"},
    {0x0172, "U"},
    {0x0173, "u"},
    {0x0174, "W"},
    {0x0175, "w"},
    {0x0176, "Y"},
    {0x0177, "y"},
    {0x0178, "Y"},
    {0x0179, "Z"},
    {0x017A, "z"},
    {0x017B, "Z"},
    {0x017C, "z"},
    {0x017D, "Z"},
    {0x017E, "z"},
    {0x017F, "s"},
    {0x0180, "b"},
    {0x0181, "B"},
    {0x0189, "D"},
    {0x018A, "D"},
    {0x0191, "F"},
    {0x0192, "f"},
    {0x0197, "I"},
    {0x019A, "l"},
    {0x01A0, "O"},
    {0x01A1, "o"},
    {0x01A4, "P"},
    {0x01AB, "t"},
    {0x01AC, "T"},
    {0x01AE, "T"},
    {0x01AF, "U"},
    {0x01B0, "u"},
    {0x01B5, "Z"},
    {0x01B6, "z"},
    {0x01C4, "DZ"},
    {0x01C5, "Dz"},
    {0x01C6, "dz"},
    {0x01C7, "LJ"},
    {0x01C8, "Lj"},
    {0x01C9, "lj"},
    {0x01CA, "NJ"},
    {0x01CB, "Nj"},
    {0x01CC, "nj"},
    {0x01CD, "A"},
    {0x01CE, "a"},
    {0x01CF, "I"},
    {0x01D0, "i"},
    {0x01D1, "O"},
    {0x01D2, "o"},
    {0x01D3, "U"},
    {0x01D4, "u"},
    {0x01D5,
     "\xDC"
     ""},
    {0x01D6,
     "\xFC"
     ""},
    {0x01D7,
     "\xDC"
     ""},
    {0x01D8,
     "\xFC"
     ""},
    {0x01D9,
     "\xDC"
     ""},
    {0x01DA,
     "\xFC"
     ""},
    {0x01DB,
     "\xDC"
     ""},
    {0x01DC,
     "\xFC"
     ""},
    {0x01DE,
     "\xC4"
     ""},
    {0x01DF,
     "\xE4"
     ""},
    {0x01E0, "A"},
    {0x01E1, "a"},
    {0x01E2,
     "\xC6"
     ""},
    {0x01E3,
     "\xE6"
     ""},
    {0x01E4, "G"},
    {0x01E5, "g"},
    {0x01E6, "G"},
    {0x01E7, "g"},
    {0x01E8, "K"},
    {0x01E9, "k"},
    {0x01EA, "O"},
    {0x01EB, "o"},
    {0x01EC, "O"},
    {0x01ED, "o"},
    {0x01F0, "j"},
    {0x01F1, "DZ"},
    {0x01F2, "Dz"},
    {0x01F3, "dz"},
    {0x01F4, "G"},
    {0x01F5, "g"},
    {0x01F8, "N"},
    {0x01F9, "n"},
    {0x01FA,
     "\xC5"
     ""},
    {0x01FB,
     "\xE5"
     ""},
    {0x01FC,
     "\xC6"
     ""},
    {0x01FD,
     "\xE6"
     ""},
    {0x01FE,
     "\xD8"
     ""},
    {0x01FF,
     "\xF8"
     ""},
    {0x0200, "A"},
    {0x0201, "a"},
    {0x0202, "A"},
    {0x0203, "a"},
    {0x0204, "E"},
    {0x0205, "e"},
    {0x0206, "E"},
    {0x0207, "e"},
    {0x0208, "I"},
    {0x0209, "i"},
    {0x020A, "I"},
    {0x020B, "i"},
    {0x020C, "O"},
    {0x020D, "o"},
    {0x020E, "O"},
    {0x020F, "o"},
    {0x0210, "R"},
    {0x0211, "r"},
    {0x0212, "R"},
    {0x0213, "r"},
    {0x0214, "U"},
    {0x0215, "u"},
    {0x0216, "U"},
    {0x0217, "u"},
    {0x0218, "S"},
    {0x0219, "s"},
    {0x021A, "T"},
    {0x021B, "t"},
    {0x021E, "H"},
    {0x021F, "h"},
    {0x0226, "A"},
    {0x0227, "a"},
    {0x0228, "E"},
    {0x0229, "e"},
    {0x022A,
     "\xD6"
     ""},
    {0x022B,
     "\xF6"
     ""},
    {0x022C,
     "\xD5"
     ""},
    {0x022D,
     "\xF5"
     ""},
    {0x022E, "O"},
    {0x022F, "o"},
    {0x0230, "O"},
    {0x0231, "o"},
    {0x0232, "Y"},
    {0x0233, "y"},
    {0x023A, "A"},
    {0x023B, "C"},
    {0x023C, "c"},
    {0x023D, "L"},
    {0x023E, "T"},
    {0x0243, "B"},
    {0x0246, "E"},
    {0x0247, "e"},
    {0x0248, "J"},
    {0x0249, "j"},
    {0x024C, "R"},
    {0x024D, "r"},
    {0x024E, "Y"},
    {0x024F, "y"},
    {0x1E00, "A"},
    {0x1E01, "a"},
    {0x1E02, "B"},
    {0x1E03, "b"},
    {0x1E04, "B"},
    {0x1E05, "b"},
    {0x1E06, "B"},
    {0x1E07, "b"},
    {0x1E08,
     "\xC7"
     ""},
    {0x1E09,
     "\xE7"
     ""},
    {0x1E0A, "D"},
    {0x1E0B, "d"},
    {0x1E0C, "D"},
    {0x1E0D, "d"},
    {0x1E0E, "D"},
    {0x1E0F, "d"},
    {0x1E10, "D"},
    {0x1E11, "d"},
    {0x1E12, "D"},
    {0x1E13, "d"},
    {0x1E14, "E"},
    {0x1E15, "e"},
    {0x1E16, "E"},
    {0x1E17, "e"},
    {0x1E18, "E"},
    {0x1E19, "e"},
    {0x1E1A, "E"},
    {0x1E1B, "e"},
    {0x1E1C, "E"},
    {0x1E1D, "e"},
    {0x1E1E, "F"},
    {0x1E1F, "f"},
    {0x1E20, "G"},
    {0x1E21, "g"},
    {0x1E22, "H"},
    {0x1E23, "h"},
    {0x1E24, "H"},
    {0x1E25, "h"},
    {0x1E26, "H"},
    {0x1E27, "h"},
    {0x1E28, "H"},
    {0x1E29, "h"},
    {0x1E2A, "H"},
    {0x1E2B, "h"},
    {0x1E2C, "I"},
    {0x1E2D, "i"},
    {0x1E2E,
     "\xCF"
     ""},
    {0x1E2F,
     "\xEF"
     ""},
    {0x1E30, "K"},
    {0x1E31, "k"},
    {0x1E32, "K"},
    {0x1E33, "k"},
    {0x1E34, "K"},
    {0x1E35, "k"},
    {0x1E36, "L"},
    {0x1E37, "l"},
    {0x1E38, "L"},
    {0x1E39, "l"},
    {0x1E3A, "L"},
    {0x1E3B, "l"},
    {0x1E3C, "L"},
    {0x1E3D, "l"},
    {0x1E3E, "M"},
    {0x1E3F, "m"},
    {0x1E40, "M"},
    {0x1E41, "m"},
    {0x1E42, "M"},
    {0x1E43, "m"},
    {0x1E44, "N"},
    {0x1E45, "n"},
    {0x1E46, "N"},
    {0x1E47, "n"},
    {0x1E48, "N"},
    {0x1E49, "n"},
    {0x1E4A, "N"},
    {0x1E4B, "n"},
    {0x1E4C,
     "\xD5"
     ""},
    {0x1E4D,
     "\xF5"
     ""},
    {0x1E4E,
     "\xD5"
     ""},
    {0x1E4F,
     "\xF5"
     ""},
    {0x1E50, "O"},
    {0x1E51, "o"},
    {0x1E52, "O"},
    {0x1E53, "o"},
    {0x1E54, "P"},
    {0x1E55, "p"},
    {0x1E56, "P"},
    {0x1E57, "p"},
    {0x1E58, "R"},
    {0x1E59, "r"},
    {0x1E5A, "R"},
    {0x1E5B, "r"},
    {0x1E5C, "R"},
    {0x1E5D, "r"},
    {0x1E5E, "R"},
    {0x1E5F, "r"},
    {0x1E60, "S"},
    {0x1E61, "s"},
    {0x1E62, "S"},
    {0x1E63, "s"},
    {0x1E64, "S"},
    {0x1E65, "s"},
    {0x1E66, "S"},
    {0x1E67, "s"},
    {0x1E68, "S"},
    {0x1E69, "s"},
    {0x1E6A, "T"},
    {0x1E6B, "t"},
    {0x1E6C, "T"},
    {0x1E6D, "t"},
    {0x1E6E, "T"},
    {0x1E6F, "t"},
    {0x1E70, "T"},
    {0x1E71, "t"},
    {0x1E72, "U"},
    {0x1E73, "u"},
    {0x1E74, "U"},
    {0x1E75, "u"},
    {0x1E76, "U"},
    {0x1E77, "u"},
    {0x1E78, "U"},
    {0x1E79, "u"},
    {0x1E7A, "U"},
    {0x1E7B, "u"},
    {0x1E7C, "V"},
    {0x1E7D, "v"},
    {0x1E7E, "V"},
    {0x1E7F, "v"},
    {0x1E80, "W"},
    {0x1E81, "w"},
    {0x1E82, "W"},
    {0x1E83, "w"},
    {0x1E84, "W"},
    {0x1E85, "w"},
    {0x1E86, "W"},
    {0x1E87, "w"},
    {0x1E88, "W"},
    {0x1E89, "w"},
    {0x1E8A, "X"},
    {0x1E8B, "x"},
    {0x1E8C, "X"},
    {0x1E8D, "x"},
    {0x1E8E, "Y"},
    {0x1E8F, "y"},
    {0x1E90, "Z"},
    {0x1E91, "z"},
    {0x1E92, "Z"},
    {0x1E93, "z"},
    {0x1E94, "Z"},
    {0x1E95, "z"},
    {0x1E96, "h"},
    {0x1E97, "t"},
    {0x1E98, "w"},
    {0x1E99, "y"},
    {0x1E9B, "s"},
    {0x1E9E, "SS"},
    {0x1EA0, "A"},
    {0x1EA1, "a"},
    {0x1EA2, "A"},
    {0x1EA3, "a"},
    {0x1EA4,
     "\xC2"
     ""},
    {0x1EA5,
     "\xE2"
     ""},
    {0x1EA6,
     "\xC2"
     ""},
    {0x1EA7,
     "\xE2"
     ""},
    {0x1EA8,
     "\xC2"
     ""},
    {0x1EA9,
     "\xE2"
     ""},
    {0x1EAA,
     "\xC2"
     ""},
    {0x1EAB,
     "\xE2"
     ""},
    {0x1EAC, "A"},
    {0x1EAD, "a"},
    {0x1EAE, "A"},
    {0x1EAF, "a"},
    {0x1EB0, "A"},
    {0x1EB1, "a"},
    {0x1EB2, "A"},
    {0x1EB3, "a"},
    {0x1EB4, "A"},
    {0x1EB5, "a"},
    {0x1EB6, "A"},
    {0x1EB7, "a"},
    {0x1EB8, "E"},
    {0x1EB9, "e"},
    {0x1EBA, "E"},
    {0x1EBB, "e"},
    {0x1EBC, "E"},
    {0x1EBD, "e"},
    {0x1EBE,
     "\xCA"
     ""},
    {0x1EBF,
     "\xEA"
     ""},
    {0x1EC0,
     "\xCA"
     ""},
    {0x1EC1,
     "\xEA"
     ""},
    {0x1EC2,
     "\xCA"
     ""},
    {0x1EC3,
     "\xEA"
     ""},
    {0x1EC4,
     "\xCA"
     ""},
    {0x1EC5,
     "\xEA"
     ""},
    {0x1EC6, "E"},
    {0x1EC7, "e"},
    {0x1EC8, "I"},
    {0x1EC9, "i"},
    {0x1ECA, "I"},
    {0x1ECB, "i"},
    {0x1ECC, "O"},
    {0x1ECD, "o"},
    {0x1ECE, "O"},
    {0x1ECF, "o"},
    {0x1ED0,
     "\xD4"
     ""},
    {0x1ED1,
     "\xF4"
     ""},
    {0x1ED2,
     "\xD4"
     ""},
    {0x1ED3,
     "\xF4"
     ""},
    {0x1ED4,
     "\xD4"
     ""},
    {0x1ED5,
     "\xF4"
     ""},
    {0x1ED6,
     "\xD4"
     ""},
    {0x1ED7,
     "\xF4"
     ""},
    {0x1ED8, "O"},
    {0x1ED9, "o"},
    {0x1EDA, "O"},
    {0x1EDB, "o"},
    {0x1EDC, "O"},
    {0x1EDD, "o"},
    {0x1EDE, "O"},
    {0x1EDF, "o"},
    {0x1EE0, "O"},
    {0x1EE1, "o"},
    {0x1EE2, "O"},
    {0x1EE3, "o"},
    {0x1EE4, "U"},
    {0x1EE5, "u"},
    {0x1EE6, "U"},
    {0x1EE7, "u"},
    {0x1EE8, "U"},
    {0x1EE9, "u"},
    {0x1EEA, "U"},
    {0x1EEB, "u"},
    {0x1EEC, "U"},
    {0x1EED, "u"},
    {0x1EEE, "U"},
    {0x1EEF, "u"},
    {0x1EF0, "U"},
    {0x1EF1, "u"},
    {0x1EF2, "Y"},
    {0x1EF3, "y"},
    {0x1EF4, "Y"},
    {0x1EF5, "y"},
    {0x1EF6, "Y"},
    {0x1EF7, "y"},
    {0x1EF8, "Y"},
    {0x1EF9, "y"},
    {0x2000, " "},
    {0x2001, " "},
    {0x2002, " "},
    {0x2003, " "},
    {0x2004, " "},
    {0x2005, " "},
    {0x2006, " "},
    {0x2007, " "},
    {0x2008, " "},
    {0x2009, " "},
    {0x200A, " "},
    {0x200B, ""},
    {0x200C, ""},
    {0x200D, ""},
    {0x200E, ""},
    {0x200F, ""},
    {0x2010, "-"},
    {0x2011, "-"},
    {0x2012, "-"},
    {0x2013, "-"},
    {0x2014, "-"},
    {0x2015, "-"},
    {0x2018, "'"},
    {0x2019, "'"},
    {0x201A, "'"},
    {0x201B, "'"},
    {0x201C, "\""},
    {0x201D, "\""},
    {0x201E, "\""},
    {0x201F, "\""},
    {0x2022,
     "\xB7"
     ""},
    {0x2026, "..."},
    {0x202A, ""},
    {0x202B, ""},
    {0x202C, ""},
    {0x202D, ""},
    {0x202E, ""},
    {0x202F, " "},
    {0x2032, "'"},
    {0x2033, "\""},
    {0x2039, "<"},
    {0x203A, ">"},
    {0x2044, "/"},
    {0x205F, " "},
    {0x2060, ""},
    {0x2066, ""},
    {0x2067, ""},
    {0x2068, ""},
    {0x2069, ""},
    {0x20AC, "EUR"},
    {0x2122, "TM"},
    {0x2190, "<-"},
    {0x2192, "->"},
    {0x2212, "-"},
    {0x3000, " "},
    {0xFEFF, ""},
};
// A Latin-1 letter followed by a combining mark that makes another one.
constexpr Latin1Composition kCompositions[] = {
    {0x41, 0x0300, 0xC0}, {0x45, 0x0300, 0xC8}, {0x49, 0x0300, 0xCC}, {0x4F, 0x0300, 0xD2},
    {0x55, 0x0300, 0xD9}, {0x61, 0x0300, 0xE0}, {0x65, 0x0300, 0xE8}, {0x69, 0x0300, 0xEC},
    {0x6F, 0x0300, 0xF2}, {0x75, 0x0300, 0xF9}, {0x41, 0x0301, 0xC1}, {0x45, 0x0301, 0xC9},
    {0x49, 0x0301, 0xCD}, {0x4F, 0x0301, 0xD3}, {0x55, 0x0301, 0xDA}, {0x59, 0x0301, 0xDD},
    {0x61, 0x0301, 0xE1}, {0x65, 0x0301, 0xE9}, {0x69, 0x0301, 0xED}, {0x6F, 0x0301, 0xF3},
    {0x75, 0x0301, 0xFA}, {0x79, 0x0301, 0xFD}, {0x41, 0x0302, 0xC2}, {0x45, 0x0302, 0xCA},
    {0x49, 0x0302, 0xCE}, {0x4F, 0x0302, 0xD4}, {0x55, 0x0302, 0xDB}, {0x61, 0x0302, 0xE2},
    {0x65, 0x0302, 0xEA}, {0x69, 0x0302, 0xEE}, {0x6F, 0x0302, 0xF4}, {0x75, 0x0302, 0xFB},
    {0x41, 0x0303, 0xC3}, {0x4E, 0x0303, 0xD1}, {0x4F, 0x0303, 0xD5}, {0x61, 0x0303, 0xE3},
    {0x6E, 0x0303, 0xF1}, {0x6F, 0x0303, 0xF5}, {0x41, 0x0308, 0xC4}, {0x45, 0x0308, 0xCB},
    {0x49, 0x0308, 0xCF}, {0x4F, 0x0308, 0xD6}, {0x55, 0x0308, 0xDC}, {0x61, 0x0308, 0xE4},
    {0x65, 0x0308, 0xEB}, {0x69, 0x0308, 0xEF}, {0x6F, 0x0308, 0xF6}, {0x75, 0x0308, 0xFC},
    {0x79, 0x0308, 0xFF}, {0x41, 0x030A, 0xC5}, {0x61, 0x030A, 0xE5}, {0x43, 0x0327, 0xC7},
    {0x63, 0x0327, 0xE7}, {0x41, 0x0340, 0xC0}, {0x45, 0x0340, 0xC8}, {0x49, 0x0340, 0xCC},
    {0x4F, 0x0340, 0xD2}, {0x55, 0x0340, 0xD9}, {0x61, 0x0340, 0xE0}, {0x65, 0x0340, 0xE8},
    {0x69, 0x0340, 0xEC}, {0x6F, 0x0340, 0xF2}, {0x75, 0x0340, 0xF9}, {0x41, 0x0341, 0xC1},
    {0x45, 0x0341, 0xC9}, {0x49, 0x0341, 0xCD}, {0x4F, 0x0341, 0xD3}, {0x55, 0x0341, 0xDA},
    {0x59, 0x0341, 0xDD}, {0x61, 0x0341, 0xE1}, {0x65, 0x0341, 0xE9}, {0x69, 0x0341, 0xED},
    {0x6F, 0x0341, 0xF3}, {0x75, 0x0341, 0xFA}, {0x79, 0x0341, 0xFD},
};

// A byte that begins no well-formed character stands for U+FFFD.
constexpr char32_t kReplacementCharacter = 0xFFFD;

// U+FFFD is above 0xFF and has no row in the spelling table, so a broken byte is reported as
// outside Latin-1 and comes out of a transliteration as '?'. A real U+FFFD in the text gives the
// same code and is treated alike.
char32_t CodeOf(const Character& c) {
  return c.codePoint.value_or(kReplacementCharacter);
}

// Puts the high bits of the code in the lead byte and six bits in each byte after it. Utf8OfLatin1
// passes values up to 0xFF, so it gets one byte below 0x80 and two from there on.
void AppendUtf8(std::string& out, char32_t code) {
  if (code < 0x80) {
    out += static_cast<char>(code);
  } else if (code < 0x800) {
    // For U+00E9 the lead is 0xC0 | 0x03 = 0xC3 and the next byte is 0x80 | 0x29 = 0xA9.
    out += static_cast<char>(0xC0 | (code >> 6));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else if (code < 0x10000) {
    out += static_cast<char>(0xE0 | (code >> 12));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (code >> 18));
    out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  }
}

// The UTF-8 of Latin-1 bytes.
std::string Utf8OfLatin1(std::string_view latin1) {
  std::string out;
  // The cast comes before the widening because char may be signed: 0xE9 would otherwise become
  // 0xFFFFFFE9 instead of U+00E9.
  for (const char c : latin1) AppendUtf8(out, static_cast<uint8_t>(c));
  return out;
}

// Null means that the code has no row, which the caller must tell apart from a row whose spelling
// adds nothing: the first becomes '?', the second drops the character. The pointer is to a
// constant string, so there is nothing to free.
const char* ClosestSpelling(char32_t code) {
  // Finds the first row whose code is not below the one wanted, which need not be an exact match.
  // U+0182 has no row, so the search stops at U+0189.
  const auto found = std::lower_bound(
      std::begin(kClosestSpellings), std::end(kClosestSpellings), code,
      [](const Latin1Spelling& spelling, char32_t c) { return spelling.code < c; });
  // The test for the end comes first because a code above the last row, U+FEFF, leaves no row to
  // read. The equality test then turns away a neighbour such as U+0189 found for U+0182.
  return found != std::end(kClosestSpellings) && found->code == code ? found->latin1 : nullptr;
}

// The Latin-1 letter that `letter` and the combining `mark` make, or 0.
uint8_t Composed(char32_t letter, char32_t mark) {
  // Both parts must match: 0x65 with U+0301 gives 0xE9, while 0x65 with U+0303 has no row and
  // gives 0. A letter of 0 matches no row either, which is how TransliterateToLatin1 says that
  // there is nothing to accent.
  for (const Latin1Composition& composition : kCompositions) {
    if (composition.letter == letter && composition.mark == mark) return composition.composed;
  }
  return 0;
}

// The range takes in every mark used in kCompositions. A row added there with a mark outside it
// would never be looked up, because TransliterateToLatin1 calls Composed only after this test.
bool IsCombiningMark(char32_t code) {
  return code >= 0x300 && code <= 0x36F;
}

}  // namespace

std::optional<OutsideLatin1> FirstOutsideLatin1(std::string_view utf8) {
  for (const Character& c : Characters(utf8)) {
    // The bytes are copied into a string of their own, so the result stays valid after the
    // caller's text is gone. For a broken byte they are that one byte, with U+FFFD as the code.
    if (CodeOf(c) > 0xFF) return OutsideLatin1{std::string(c.bytes), CodeOf(c)};
  }
  return std::nullopt;
}

std::string CodePointName(char32_t code) {
  char name[16];
  // At least four hex digits, padded with zeros, and more when the code needs them: 0x151 gives
  // "U+0151" and 0x1F600 gives "U+1F600". The highest code point, "U+10FFFF", takes nine chars
  // with its null, well inside the buffer.
  std::snprintf(name, sizeof name, "U+%04X", static_cast<unsigned>(code));
  return name;
}

// Each character gives exactly one byte, so the result is as long as the text has characters,
// counting every broken byte as one. The result is no longer UTF-8 once it holds a byte of 0xA0 or
// more.
std::string Latin1Bytes(std::string_view utf8) {
  std::string out;
  for (const Character& c : Characters(utf8)) {
    const char32_t code = CodeOf(c);
    // The two bytes 0xC3 0xA9 of é become the one byte 0xE9, while a line break, a broken byte and
    // ő each become '?'. The narrowing cast loses nothing, since it is reached only with codes up
    // to 0xFF.
    out += IsControlOrBroken(c) || code > 0xFF ? '?' : static_cast<char>(code);
  }
  return out;
}

// Walks the characters in order, building text and replaced together. While last is not 0, text
// ends with the UTF-8 of that character. The accent step relies on this when it overwrites the end
// of text, so a branch that appends anything must set last anew.
Transliteration TransliterateToLatin1(std::string_view utf8) {
  Transliteration result;
  // Records a replacement only when its character is first seen, so a text with ten ő gets one
  // entry, placed where the first of them came. The key can also be a letter and a mark together.
  const auto note = [&](const std::string& character, const std::string& spelling) {
    const auto seen = std::find_if(result.replaced.begin(), result.replaced.end(),
                                   [&](const auto& pair) { return pair.first == character; });
    if (seen == result.replaced.end()) result.replaced.emplace_back(character, spelling);
  };
  char32_t last = 0;  // the Latin-1 letter written last, which a combining mark may accent
  for (const Character& c : Characters(utf8)) {
    const std::string character(c.bytes);
    const char32_t code = CodeOf(c);
    if (code <= 0xFF) {
      // The original bytes are kept, control characters included; it is Latin1Bytes that turns
      // those into '?'.
      result.text += character;
      // Every character up to 0xFF is remembered, not just letters. A space or a digit matches no
      // row of kCompositions, so a mark after it is dropped.
      last = code;
      continue;
    }
    // Marks are dealt with before the spelling table, which has no rows from U+0300 to U+036F;
    // looked up there, each would come out as '?'.
    if (IsCombiningMark(code)) {
      if (const uint8_t composed = Composed(last, code); composed != 0) {
        // Rebuilt as UTF-8 so that its size says how many bytes to take off the end of text.
        const std::string letter = Utf8OfLatin1(std::string(1, static_cast<char>(last)));
        const std::string accented = Utf8OfLatin1(std::string(1, static_cast<char>(composed)));
        // With "cafe" and U+0301, text is 4 bytes long, so the one byte at position 3 gives way to
        // the two bytes of é and text grows to 5.
        result.text.replace(result.text.size() - letter.size(), letter.size(), accented);
        // The key is the letter with its mark, not the mark alone, so the same mark on another
        // letter has its own entry: e and o, each followed by U+0301, make two.
        note(letter + character, accented);
        // Text now ends with the two bytes of the accented letter, so taking off the plain
        // letter's one byte for a further mark would split them. With 0 a second mark is dropped
        // instead.
        last = 0;
        continue;
      }
      // Nothing was added to text, so last still describes its end and is left alone. For e,
      // U+0323, U+0301 the first mark is dropped and the second still makes é.
      note(character, "");
      continue;
    }
    const char* closest = ClosestSpelling(code);
    // The row's bytes are Latin-1 and must be converted before they join text, or a byte such as
    // 0xDC would leave it broken as UTF-8.
    const std::string spelling = closest != nullptr ? Utf8OfLatin1(closest) : "?";
    result.text += spelling;
    note(character, spelling);
    // Text now ends with a spelling and not with the letter in last. Without this, a, € and U+0301
    // would give "aEUR" and then overwrite its R with á.
    last = 0;
  }
  return result;
}

}  // namespace tav
