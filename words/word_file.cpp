#include "words/word_file.h"

namespace tav {

// Placeholder until the reader lands.
void ReadWordFile(ByteReader& file) {
  file.Close();
}

}  // namespace tav
