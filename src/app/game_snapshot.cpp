#include "app/game_snapshot.h"

TGameSnapshot SnapshotOf(const TSaveFile& save) {
    return {save, ListedUnitsOf(save), save.Image};
}
