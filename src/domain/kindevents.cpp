// SPDX-License-Identifier: GPL-3.0-or-later
// The Events test: a hidden display appears after a delay drawn per item
// (domain/events.h), and the user clicks when sensing it; the difference
// in seconds is what counts. What the display shows is chosen in the options.
#include "domain/events.h"
#include "domain/kind.h"

namespace esp {

namespace {

class EventsKind final : public TestKind {
public:
    constexpr EventsKind()
        : TestKind({EVENTS, QT_TRANSLATE_NOOP("esp::TestKind", "EVENTS"),
                    QT_TRANSLATE_NOOP("esp::TestKind", "Events"), "mnuEvents",
                    QT_TRANSLATE_NOOP("esp::Menu", "&Events"), Answer::Moment, ItemDrawing::Event,
                    ImageBars::None, 63, "Display",
                    "Item #   Actual Display At:    Your Selection    Difference    Colour"}) {}

    // The raw draw stays: it gives the event's delay.
    QString rangeWord(const KindRange& r) const override {
        return QLatin1Char('[') + r.eventText + QLatin1Char(']');
    }
    std::optional<KindRange> rangeFromWord(QByteArrayView word) const override {
        if (!word.startsWith('[') || !word.endsWith(']')) return std::nullopt;
        KindRange r;
        r.eventText = QString::fromUtf8(word.sliced(1, word.size() - 2));
        return r;
    }
    // The log and the trials file give an Events set no range.
    QString plainRange(const QString&) const override { return {}; }
    QString plainImage(std::int32_t raw) const override {
        return QString::number(eventDelaySecs(raw));
    }
};

} // namespace

const TestKind& eventsKind() {
    static const EventsKind kind;
    return kind;
}

} // namespace esp
