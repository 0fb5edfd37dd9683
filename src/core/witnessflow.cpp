// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/witnessflow.h"

#include "core/program.h"
#include "results/logformat.h"
#include "results/witnessrepo.h"

#include <QCoreApplication>

namespace esp {

namespace {

struct WitnessText {
    Q_DECLARE_TR_FUNCTIONS(WitnessText)
};

constexpr int kStartDelayMs = 3000;

// The publisher for the witness in force; none when there is no witness.
WitnessPublisher* publisher(Program& p) {
    const QString url = p.witnessUrl();
    // Null tells the callers to do nothing. A publisher made earlier is kept, and witnessText()
    // checks the URL itself so as not to show its old note.
    if (url.isEmpty() || !p.svc.git) return nullptr;
    if (!p.witness) {
        p.witness = std::make_unique<WitnessPublisher>(*p.svc.git, p.svc.scheduler, p.svc.clock);
        // The callback holds a reference to `p`, so `p` must outlive the publisher it owns. The
        // seal box is updated first, then afterEvent runs if one is set.
        p.witness->changed = [&p] {
            ShowSealOnSummary(p);
            if (p.svc.scheduler.afterEvent) p.svc.scheduler.afterEvent();
        };
    }
    // Done on each call and not just at creation, so a changed URL or results folder takes effect
    // with the next publishing.
    p.witness->setTarget(url, p.folderForResults() + QString::fromLatin1(kWitnessRepoFolder));
    return p.witness.get();
}

QString logOf(const Program& p) {
    return sealedLogPath(p.folderForResults(), p.settings.gUserName);
}

// What the witness line of the seal box says; the reason of a failure is
// told once, and again only when it changes.
QString witnessText(Program& p, QString* toolTip) {
    if (!p.witness || p.witnessUrl().isEmpty()) return {};
    const WitnessNote& n = p.witness->note();
    switch (n.state) {
    case WitnessNote::State::None:
    case WitnessNote::State::Sending:
        return WitnessText::tr("Witness: sending...");
    case WitnessNote::State::Published:
        return WitnessText::tr("Witness: published");
    case WitnessNote::State::Waiting:
        *toolTip = n.reason;
        // The tooltip has the reason either way. A redraw with the same reason counts as a repeat
        // and shortens the caption; a different reason is spelled out again.
        if (p.witnessReasonShown == n.reason)
            return WitnessText::tr("Witness: not yet published; tried again later");
        p.witnessReasonShown = n.reason;
        return WitnessText::tr("Witness: not yet published (%1); tried again later").arg(n.reason);
    }
    return {};
}

} // namespace

void PublishToWitness(Program& p) {
    if (WitnessPublisher* w = publisher(p)) w->publish(logOf(p), p.settings.gUserName);
}

void WitnessAtStart(Program& p) {
    if (WitnessPublisher* w = publisher(p))
        w->publishAfter(kStartDelayMs, logOf(p), p.settings.gUserName);
}

void ShowSealOnSummary(Program& p) {
    Control& box = p.frmScore.SealLabel;
    const SealState& s = p.seal;
    // Decided before witnessText() is called, because that call marks a failure's reason as told.
    // Run for a hidden box, it would use up the one full message unseen.
    box.visible = p.frmScore.loaded && !s.setId.isEmpty() && !s.broken && !s.lastSeal.isEmpty();
    if (!box.visible) return;
    QString toolTip;
    const QString witness = witnessText(p, &toolTip);
    box.caption = WitnessText::tr("Seal of this set:\n%1").arg(s.lastSeal.left(kShownSealDigits));
    if (!witness.isEmpty()) box.caption += QLatin1Char('\n') + witness;
    // A failure's reason takes the place of the hint on checking the seal, which shows the same
    // leading digits as the caption.
    box.toolTip =
        toolTip.isEmpty()
            ? WitnessText::tr("Note the seal down: esp --verify NAME.log --seal %1 checks "
                              "it later.")
                  .arg(s.lastSeal.left(kShownSealDigits))
            : toolTip;
}

} // namespace esp
