// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/linkwords.h"

#include <QCryptographicHash>
#include <QtEndian>

namespace esp {

namespace {

// Short everyday words, easy to read out and to tell apart.
const char* const kWords[256] = {
    "apple",   "anchor",  "arrow",   "autumn",   "badge",    "bamboo",  "banjo",   "basket",
    "beacon",  "berry",   "bicycle", "blanket",  "bottle",   "bridge",  "bucket",  "butter",
    "cabin",   "cactus",  "camel",   "candle",   "canoe",    "carpet",  "castle",  "cedar",
    "cherry",  "chimney", "circus",  "cliff",    "clock",    "cloud",   "clover",  "cobalt",
    "comet",   "copper",  "coral",   "cotton",   "cradle",   "crane",   "crayon",  "cricket",
    "crystal", "cushion", "daisy",   "desert",   "diamond",  "dolphin", "donkey",  "dragon",
    "eagle",   "easel",   "echo",    "elbow",    "ember",    "engine",  "falcon",  "feather",
    "fern",    "ferry",   "fiddle",  "garden",   "ginger",   "glacier", "globe",   "goose",
    "granite", "grape",   "gravel",  "guitar",   "hammer",   "harbor",  "harp",    "hazel",
    "helmet",  "hermit",  "honey",   "horizon",  "island",   "ivory",   "jacket",  "jasmine",
    "jelly",   "jigsaw",  "jungle",  "kettle",   "kiwi",     "koala",   "ladder",  "lagoon",
    "lantern", "laurel",  "lemon",   "lentil",   "lilac",    "linen",   "lizard",  "lobster",
    "locket",  "lotus",   "magnet",  "mango",    "maple",    "marble",  "meadow",  "melon",
    "mirror",  "mitten",  "monkey",  "mortar",   "mosaic",   "motor",   "muffin",  "napkin",
    "nectar",  "needle",  "nest",    "nickel",   "noodle",   "nutmeg",  "oasis",   "ocean",
    "olive",   "onion",   "orange",  "orchid",   "otter",    "oyster",  "paddle",  "palace",
    "panda",   "paper",   "parrot",  "pasta",    "peach",    "pebble",  "pelican", "pepper",
    "piano",   "pillow",  "pilot",   "pine",     "planet",   "plum",    "pocket",  "pony",
    "poppy",   "potato",  "prism",   "pumpkin",  "puzzle",   "quail",   "quartz",  "quilt",
    "rabbit",  "radio",   "raft",    "raisin",   "raven",    "ribbon",  "river",   "robin",
    "rocket",  "rose",    "ruby",    "saddle",   "saffron",  "salmon",  "sandal",  "satin",
    "scarf",   "shell",   "shovel",  "silver",   "sketch",   "sled",    "slipper", "spider",
    "spoon",   "spruce",  "squash",  "squirrel", "stable",   "statue",  "stove",   "sugar",
    "summit",  "sunset",  "swan",    "sweater",  "table",    "tablet",  "teapot",  "tiger",
    "timber",  "toast",   "tomato",  "topaz",    "torch",    "tower",   "tractor", "trumpet",
    "tulip",   "tunnel",  "turnip",  "turtle",   "umbrella", "valley",  "velvet",  "violin",
    "vulture", "wagon",   "walnut",  "walrus",   "wand",     "wheat",   "whistle", "willow",
    "window",  "winter",  "wizard",  "wolf",     "yacht",    "yarn",    "yogurt",  "zebra",
    "acorn",   "almond",  "amber",   "antler",   "apron",    "atlas",   "avocado", "bagel",
    "balloon", "barrel",  "beetle",  "biscuit",  "blossom",  "bonnet",  "boulder", "bramble",
    "breeze",  "brick",   "brush",   "buffalo",  "button",   "cabbage", "canyon",  "caramel",
    "cargo",   "carrot",  "cello",   "chalk",    "cheese",   "chess",   "cider",   "cinnamon",
};

// Puts the field's length in front of its bytes, so that the border between two fields is part of
// what is hashed. Without it the fields "ab", "c" and "a", "bc" would feed the same three bytes
// and give the same words; with it the first pair starts with length 2 and the second with length
// 1.
void addField(QCryptographicHash& hash, QByteArrayView field) {
    char length[4];
    // A fixed byte order, so that two machines of different endianness hash the same bytes.
    qToBigEndian<quint32>(quint32(field.size()), length);
    hash.addData(QByteArrayView(length, 4));
    hash.addData(field);
}

} // namespace

// Built on the first call and kept for the life of the program, so the reference stays valid. The
// position of a word is the byte value it stands for: moving or replacing one in the table makes
// this station show other words than a station with the old table.
const QStringList& linkWordList() {
    static const QStringList list = [] {
        QStringList words;
        for (const char* w : kWords)
            words << QString::fromLatin1(w);
        return words;
    }();
    return list;
}

// Hashes a fixed label and the three fields, then lets each of the first kFingerprintWords bytes
// of the digest pick one word. Four bytes allow 256^4, about 4.29 billion, sequences. Both
// stations must pass the nonces by role, participant first, and not as "mine" and "theirs", or
// their words would differ.
QString fingerprintWordsOf(QByteArrayView certificateFingerprint, QByteArrayView participantNonce,
                           QByteArrayView experimenterNonce) {
    QCryptographicHash hash(QCryptographicHash::Sha256);
    // The label sets this digest apart from a plain hash of the same three fields. Changing it
    // changes the words of every pairing.
    addField(hash, "kobu-esp station words");
    addField(hash, certificateFingerprint);
    addField(hash, participantNonce);
    addField(hash, experimenterNonce);
    const QByteArray digest = hash.result();
    QStringList words;
    // The cast matters where char is signed: byte 0xFF must be index 255 ("cinnamon"), not -1.
    // Byte 0x03 gives "autumn". Equal bytes give the same word twice, which is no error. The
    // digest has 32 bytes, so kFingerprintWords may not go beyond 32.
    for (int i = 0; i < kFingerprintWords; ++i)
        words << linkWordList().at(uchar(digest[i]));
    return words.join(QLatin1Char(' '));
}

} // namespace esp
