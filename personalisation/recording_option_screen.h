#pragma once
// Whether the two AE ligatures may be typed to write "AE" when words are recorded.

namespace tav {

void RecordingOptionScreen();

}  // namespace tav
