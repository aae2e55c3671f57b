#include "words/word_file.h"

namespace tav {

// Placeholders until the reader and the writer land.
void ReadWordFile(ByteReader& file) { file.Close(); }
void WriteWordFile() {}
void WriteWordFileQuietly() {}

}  // namespace tav
