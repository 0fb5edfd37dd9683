// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// One end of the link between two stations: the experimenter's, which draws
// and keeps the targets, and the participant's, which takes the guesses.
// The link carries whole messages, each delivered once and in the order sent,
// between two ends that have paired; it knows nothing of what they mean.
// The network end lives in a module of its own, loaded when a station
// starts, so a plain start loads no networking.
#include <QByteArray>
#include <QString>

#include <functional>
#include <memory>

namespace esp {

enum class StationRole { Experimenter, Participant };

enum class LinkState {
    Listening,  // the experimenter's end waits for its participant
    Connecting, // the participant's end is reaching the experimenter's
    Paired,     // both ends proved the code; messages flow
    Dropped,    // the link is gone (closed, cut, refused); see `why`
};

class StationLink {
public:
    virtual ~StationLink() = default;
    // Queues one whole message; never blocks. Ignored unless Paired.
    virtual void send(const QByteArray& message) = 0;
    // Closes the link; the other end sees Dropped. This end is Dropped at
    // once and does not call onState for it (its owner asked).
    virtual void close() = 0;
    virtual LinkState state() const = 0;
    // The address the experimenter's end listens on ("192.0.2.4:5100"), or
    // the one the participant's end reaches.
    virtual QString address() const = 0;
    // Words both ends show once paired, for the two people to compare; the
    // same on both ends of one pairing, different for any other.
    virtual QString fingerprintWords() const = 0;

    // Set by the owner right after the factory returns; called on the
    // owner's thread from its event loop, never from inside a call of the
    // owner's (so the state the factory left, Listening or Connecting, is
    // read from state()). The owner may destroy the link inside either.
    // The experimenter's end also reports Listening, with `why`, when a
    // participant's station failed to pair and it waits for another.
    std::function<void(const QByteArray&)> onMessage;
    std::function<void(LinkState, const QString& why)> onState;
};

// Where a station's end starts: the experimenter listens, the participant
// connects. The code is the short pairing code the experimenter's station
// shows and the participant types.
struct LinkRequest {
    StationRole role = StationRole::Participant;
    QString address; // "ADDRESS:PORT"; for the experimenter, empty picks one
    QString code;
    // How long the other end may stay silent before the link is Dropped: a
    // link cut without a word (a cable pulled, a machine frozen) ends then.
    // Each end sends a beat a third of this apart when it has nothing else.
    int silenceMs = 6000;
};

// Starts one end; a null link with `why` set when it cannot start (no
// module, an address that cannot be used).
using LinkFactory = std::function<std::unique_ptr<StationLink>(const LinkRequest&, QString* why)>;

// A fresh pairing code for the experimenter's station to show: six decimal
// digits from the system's cryptographic random source. Six digits are
// enough because the pairing lets an attacker test one code per attempt
// (nothing seen on the wire lets one test codes offline), and digits are
// quick to read out across a room and to type on any keyboard.
QString freshPairingCode();
// A typed code without the spaces and dashes a person may add ("123 456").
QString plainPairingCode(const QString& typed);

} // namespace esp
