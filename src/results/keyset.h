// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A set of byte strings kept in one block, for the question the record
// reader asks at every set (was a set with this start read before?):
// no node and no copy of a key on the heap each.
#include <QByteArrayView>
#include <QtGlobal>
#include <cstddef>
#include <string>
#include <vector>

namespace esp {

class KeySet {
public:
    // Adds the key; false when it was there already.
    bool insert(QByteArrayView key);

private:
    struct Key {
        std::size_t at, size;
    };
    // A slot: the key's hash and its place in keys_ + 1 (0: empty), in 8
    // bytes, so that the table stays in the processor's caches.
    struct Slot {
        quint32 hash = 0, key = 0;
    };
    void grow();
    std::vector<Slot> slots_; // open addressing, a power of two, at most half used
    std::vector<Key> keys_;   // in the order they came
    std::string bytes_;       // the keys one after another
};

} // namespace esp
