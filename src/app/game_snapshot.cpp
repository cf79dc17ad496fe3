#include "app/game_snapshot.h"

#include <stdexcept>
#include <utility>

TGameSnapshot SnapshotOf(const TSaveFile& save) {
    return {save, ListedUnitsOf(save), save.Image};
}

TSaveFile WrittenSave(const TSaveFile& save) {
    TParsedSave parsed = ParseSaveImage(ApplyEdits(save));
    // A save writes none of the bytes a read checks: an image that read once reads again.
    if (parsed.Error != TReadError::None)
        throw std::logic_error("a written game no longer reads: " + parsed.Reason);
    return std::move(parsed.Save);
}

TGameSnapshot WrittenSnapshotOf(const TSaveFile& save) {
    TGameSnapshot written{WrittenSave(save), {}, {}};
    written.Units = ListedUnitsOf(written.Save);
    written.Bytes = written.Save.Image;
    return written;
}
