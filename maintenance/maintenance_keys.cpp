/*
 * Decides which keys the maintenance screen takes. The acceptance test and the typing loop read
 * the same key map, so it must be built before words are typed.
 */
#include "console/cp437.h"
#include "kit/kit.h"
#include "maintenance/maintenance.h"
#include "settings/settings.h"

namespace tav {

void BuildKeyMap() {
  auto& keyMap = maintenance.keyMap;
  keyMap.fill(0);
  for (uint8_t letter = 'A'; letter <= 'Z'; ++letter) {
    keyMap[letter] = letter;
    keyMap[letter - 'A' + 'a'] = letter;
  }
  if (settings.aeLigatureKeys() == 1) {
    keyMap[kSmallAe] = kLigatureMapped;
    keyMap[kCapitalAe] = kLigatureMapped;
  }
}

bool PagingKey() {
  return kit.lastKey == 0 && (kit.lastScan == kScanDown || kit.lastScan == kScanPageDown);
}

bool AcceptMaintenanceKey() {
  const uint8_t key = kit.lastKey;
  const bool menu = maintenance.maintenanceMode == 0;
  if (key == kEscape || key == '9' || PagingKey()) return true;
  // The menu is settled before the map is consulted: letters are refused there, and F2 and 1 to 3
  // are refused while typing.
  if (menu) return (key >= '1' && key <= '3') || (key == 0 && kit.lastScan == kScanF2);
  return maintenance.keyMap[key] != 0 || key == kReturn || key == kBackspace;
}

void GetMaintenanceKey() {
  do {
    GetKey();
  } while (!AcceptMaintenanceKey());
}

}  // namespace tav
