#pragma once
// The title band at the top of most screens, and the version box of the start.

namespace tav {

// Rows 2 to 4, columns 3 to 78, in colour pair 12, with the name at column 25.
void TitleBanner();
// A new screen: cleared in the start colours, with the title band.
void StartTitledScreen();
// Rows 5 to 11 in colour pair 3, with the version at column 25, row 7.
void VersionBox();

}  // namespace tav
