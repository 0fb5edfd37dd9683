// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A set of byte strings kept in one block, for the question the record
// reader asks at every set (was a set with this start read before?):
// no node and no copy of a key on the heap each.
#include <QByteArrayView>
#include <cstddef>
#include <string>
#include <vector>

namespace esp {

class KeySet {
public:
    // Adds the key; false when it was there already.
    bool insert(QByteArrayView key);

private:
    struct Slot {
        std::size_t hash = 0, at = 0, size = 0;
        bool used = false;
    };
    void grow();
    std::vector<Slot> slots_; // open addressing, a power of two, at most half used
    std::string bytes_;       // the keys one after another
    std::size_t count_ = 0;
};

} // namespace esp
