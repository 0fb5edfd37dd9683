// SPDX-License-Identifier: GPL-3.0-or-later
#include "results/keyset.h"

#include <QHashFunctions>
#include <cstring>

namespace esp {

// Finds keys by linear probing: insert walks from the slot the hash picks to an equal key or an
// empty slot, and grow places the slots anew by their stored hashes, so no key's bytes are read
// again.
void KeySet::grow() {
    std::vector<Slot> old(std::max<std::size_t>(64, slots_.size() * 2));
    old.swap(slots_);
    const std::size_t mask = slots_.size() - 1;
    for (const Slot& s : old) {
        if (s.key == 0) continue;
        std::size_t i = s.hash & mask;
        while (slots_[i].key != 0)
            i = (i + 1) & mask;
        slots_[i] = s;
    }
}

bool KeySet::insert(QByteArrayView key) {
    // Growing before the walk leaves empty slots for it to end on: the 33rd key turns 64 slots
    // into 128.
    if ((keys_.size() + 1) * 2 > slots_.size()) grow();
    const auto hash = quint32(qHash(key));
    const std::size_t mask = slots_.size() - 1;
    const auto size = std::size_t(key.size());
    std::size_t i = hash & mask;
    for (; slots_[i].key != 0; i = (i + 1) & mask) {
        if (slots_[i].hash != hash) continue;
        const Key& k = keys_[slots_[i].key - 1];
        if (k.size == size &&
            (size == 0 || std::memcmp(bytes_.data() + k.at, key.data(), size) == 0))
            return false;
    }
    keys_.push_back({bytes_.size(), size});
    slots_[i] = {hash, quint32(keys_.size())};
    bytes_.append(key.data(), size);
    return true;
}

} // namespace esp
