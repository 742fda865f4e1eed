/*
 * Shrinks a hidden window's back buffer to 1 × 1 and empties Qt's pixmap cache and the heap, and
 * on return regrows the buffer and schedules a full repaint.
 */
#include "gui/out_of_sight_memory.h"

#include <malloc.h>

#include <QBackingStore>
#include <QPixmapCache>
#include <QWidget>

namespace kestrova {

void ReleasePaintingMemory(QWidget* window) {
    if (QBackingStore* store = window->backingStore(); store != nullptr && !store->size().isEmpty())
        store->resize(QSize(1, 1));
    QPixmapCache::clear();
    malloc_trim(0);
}

void RestorePaintingMemory(QWidget* window) {
    QBackingStore* store = window->backingStore();
    if (store == nullptr || store->size() == window->size()) return;
    store->resize(window->size());
    window->update();
}

}  // namespace kestrova
