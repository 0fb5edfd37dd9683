// SPDX-License-Identifier: GPL-3.0-or-later
#include "linkpair.h"

namespace esp::test {

namespace {

// Carries messages between two station ends in one process, with scheduler timers in place of a
// network. The factory makes one End per role and pairs them once both are live. From then on
// send() hands a message straight to the opposite End's arrive(), whose timer later passes the
// queue to onMessage. The stations own the Ends and live_ holds plain pointers to them.
int index(StationRole r) {
    return r == StationRole::Experimenter ? 0 : 1;
}

} // namespace

class LinkPair::End : public StationLink {
public:
    End(LinkPair& pair, StationRole role)
        : pair_(&pair), role_(role), deliver_(pair.s_, [this] { deliverQueued(); }),
          announce_(pair.s_, [this] { announce(); }) {}
    ~End() override {
        // After reset() the slot may already hold a newer end, so it is cleared only while it
        // still points here.
        if (pair_ && pair_->live_[index(role_)] == this) pair_->live_[index(role_)] = nullptr;
    }
    void detach() { pair_ = nullptr; }

    void send(const QByteArray& message) override {
        if (state_ != LinkState::Paired) return;
        // Recorded before the other end is looked up, and once even if it is delivered twice.
        sent << message;
        if (!pair_) return;
        End* other = pair_->endOf(role_ == StationRole::Experimenter ? StationRole::Participant
                                                                     : StationRole::Experimenter);
        if (!other) return;
        other->arrive(message, duplicate_ ? 2 : 1, swap_);
        // Both faults are used up by one message that reached a live end.
        duplicate_ = false;
        swap_ = false;
    }
    void close() override {
        if (pair_) pair_->cut(QStringLiteral("the other station closed the link"));
    }
    LinkState state() const override { return state_; }
    QString address() const override { return QStringLiteral("127.0.0.1:5100"); }
    QString fingerprintWords() const override { return QStringLiteral("amber birch cobalt delta"); }

    // A message on its way here; `swap` keeps it back until the next one.
    void arrive(const QByteArray& m, int copies, bool swap) {
        if (swap) {
            held_ << m;
            return;
        }
        for (int i = 0; i < copies; ++i)
            queue_ << m;
        // Held messages go behind the new one: A held back, then B arriving, queues B, A. Without
        // a later message A stays held.
        queue_ << held_;
        held_.clear();
        deliver_.setInterval(pair_ ? pair_->delayMs_ : 1);
        deliver_.setEnabled(true);
    }
    void pair() {
        // The factory calls this before it has returned the second end, so the news waits for the
        // timer, when onState can be set.
        state_ = LinkState::Paired;
        announce_.setInterval(1);
        announce_.setEnabled(true);
    }
    void drop(const QString& why) {
        // A repeated cut, or a close() from inside onState, reports nothing more.
        if (state_ == LinkState::Dropped) return;
        state_ = LinkState::Dropped;
        queue_.clear();
        held_.clear();
        deliver_.setEnabled(false);
        if (onState) onState(LinkState::Dropped, why);
    }

    QList<QByteArray> sent;
    bool duplicate_ = false, swap_ = false;

private:
    void deliverQueued() {
        deliver_.setEnabled(false);
        // The queue is emptied first, so a message that arrives while a handler runs waits for the
        // next delivery.
        const QList<QByteArray> now = queue_;
        queue_.clear();
        // The state is checked per message because a handler may cut the link midway.
        for (const QByteArray& m : now)
            if (state_ == LinkState::Paired && onMessage) onMessage(m);
    }
    void announce() {
        announce_.setEnabled(false);
        if (state_ == LinkState::Paired && onState) onState(LinkState::Paired, {});
    }

    LinkPair* pair_;
    StationRole role_;
    LinkState state_ = LinkState::Connecting;
    QList<QByteArray> queue_, held_;
    Timer deliver_, announce_;
};

LinkPair::LinkPair(Scheduler& s, int delayMs) : s_(s), delayMs_(delayMs) {}

LinkPair::~LinkPair() {
    for (End* e : live_)
        if (e) e->detach();
}

LinkPair::End* LinkPair::endOf(StationRole role) const {
    return live_[index(role)];
}

LinkFactory LinkPair::factory() {
    return [this](const LinkRequest& request, QString* why) -> std::unique_ptr<StationLink> {
        const int i = index(request.role);
        // A role stays taken even after its end is destroyed, until reset().
        if (out_[i]) {
            *why = QStringLiteral("that end is taken");
            return nullptr;
        }
        out_[i] = true;
        auto end = std::make_unique<End>(*this, request.role);
        live_[i] = end.get();
        if (live_[0] && live_[1]) {
            live_[0]->pair();
            live_[1]->pair();
        }
        return end;
    };
}

void LinkPair::cut(const QString& why) {
    for (End* e : live_)
        if (e) e->drop(why);
}

void LinkPair::reset() {
    out_[0] = out_[1] = false;
}

void LinkPair::duplicateNext(StationRole from) {
    if (End* e = endOf(from)) e->duplicate_ = true;
}

void LinkPair::swapNext(StationRole from) {
    if (End* e = endOf(from)) e->swap_ = true;
}

void LinkPair::inject(StationRole to, const QByteArray& payload) {
    // Bypasses send(), so sentBy() doesn't show the payload.
    if (End* e = endOf(to)) e->arrive(payload, 1, false);
}

void LinkPair::setDelay(int ms) {
    delayMs_ = ms;
}

const QList<QByteArray>& LinkPair::sentBy(StationRole from) const {
    const End* e = endOf(from);
    // The record goes with its End; afterwards the list is empty.
    return e ? e->sent : none_;
}

} // namespace esp::test
