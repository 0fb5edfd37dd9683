// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Two linked station ends in one process: what one end sends the other
// takes a moment later on the manual scheduler. The link can be cut, and a
// message held back, repeated, swapped with the next or forged, for the
// fault tests.
#include "platform/stationlink.h"
#include "platform/timers.h"

#include <QList>

namespace esp::test {

class LinkPair {
public:
    explicit LinkPair(Scheduler& s, int delayMs = 1);
    ~LinkPair();
    LinkPair(const LinkPair&) = delete;
    LinkPair& operator=(const LinkPair&) = delete;

    // Hands out the experimenter's end, then the participant's; once both
    // are out they pair. A second end of a role is refused.
    LinkFactory factory();
    // Both ends dropped, each told why.
    void cut(const QString& why = QStringLiteral("the cable was pulled"));
    // A new pairing after a cut: the ends are handed out afresh.
    void reset();
    // The next message sent from `from` arrives twice / after the one after it.
    void duplicateNext(StationRole from);
    void swapNext(StationRole from);
    // A payload arriving at `to` as if the other end sent it.
    void inject(StationRole to, const QByteArray& payload);
    void setDelay(int ms);
    // What each end sent so far, in order.
    const QList<QByteArray>& sentBy(StationRole from) const;

    class End;

private:
    End* endOf(StationRole role) const;
    Scheduler& s_;
    int delayMs_;
    End* live_[2] = {nullptr, nullptr}; // the ends, owned by their stations
    bool out_[2] = {false, false};
    QList<QByteArray> none_;
};

} // namespace esp::test
