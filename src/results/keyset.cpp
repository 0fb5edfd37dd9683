// SPDX-License-Identifier: GPL-3.0-or-later
#include "results/keyset.h"

#include <QHashFunctions>
#include <cstring>

namespace esp {

void KeySet::grow() {
    std::vector<Slot> old(std::max<std::size_t>(64, slots_.size() * 2));
    old.swap(slots_);
    const std::size_t mask = slots_.size() - 1;
    for (const Slot& s : old) {
        if (!s.used) continue;
        std::size_t i = s.hash & mask;
        while (slots_[i].used)
            i = (i + 1) & mask;
        slots_[i] = s;
    }
}

bool KeySet::insert(QByteArrayView key) {
    if ((count_ + 1) * 2 > slots_.size()) grow();
    const std::size_t hash = qHash(key);
    const std::size_t mask = slots_.size() - 1;
    const auto size = std::size_t(key.size());
    std::size_t i = hash & mask;
    for (; slots_[i].used; i = (i + 1) & mask) {
        const Slot& s = slots_[i];
        if (s.hash == hash && s.size == size &&
            (size == 0 || std::memcmp(bytes_.data() + s.at, key.data(), size) == 0))
            return false;
    }
    slots_[i] = {hash, bytes_.size(), size, true};
    bytes_.append(key.data(), size);
    ++count_;
    return true;
}

} // namespace esp
