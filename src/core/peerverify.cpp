// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/peerverify.h"

#include "platform/fileio.h"
#include "results/peercheck.h"
#include "results/verifier.h"

#include <QCoreApplication>
#include <QFile>

namespace esp {

namespace {

// What is said on stderr is in the reader's language; stdout is not.
struct Text {
    Q_DECLARE_TR_FUNCTIONS(esp::CommandLine)
};

QString said(const QString& text) {
    return QStringLiteral("esp: ") + text + QLatin1Char('\n');
}

QString roleText(PairRole role) {
    return role == PairRole::Experimenter ? Text::tr("the experimenter's station")
                                          : Text::tr("the participant's station");
}

// One of the two logs, read from its start for each pass.
struct PairLog {
    QString path;
    QFile file;
    // Empty until pairRoleOfLog has read the file, and still empty if it found no role.
    std::optional<PairRole> role;
    bool rewind() { return file.seek(0); }
};

HeadlessResult refused(const QString& why) {
    // Usage tells the caller that no verdict was reached, unlike Failed, which is a verdict on
    // logs that were checked.
    return {{}, said(why), ExitCode::Usage};
}

} // namespace

// Works in stages: open both files and find their roles, verify each log alone, then compare the
// two. The stages share the open files, so each pass is followed by a rewind for the next.
HeadlessResult verifyPair(const CommandLine& cl, const Print& print) {
    PairLog logs[2];
    // first() needs a non-empty list, so the caller must supply at least one file.
    logs[0].path = cl.files.first();
    logs[1].path = cl.peer;
    for (PairLog& l : logs) {
        if (!openRegularFile(l.file, l.path))
            return refused(Text::tr("cannot read %1").arg(l.path));
        l.role = pairRoleOfLog(l.file);
        if (!l.rewind()) return refused(Text::tr("cannot read %1").arg(l.path));
    }
    for (PairLog& l : logs) {
        if (l.role) continue;
        // A log without a role is refused either way; verifying it only chooses which reason is
        // given.
        const Verification v = verifyLog(l.file, nullptr, {});
        if (!v.readable)
            return refused(Text::tr("%1 is not a sealed log: %2").arg(l.path, v.failure));
        return refused(
            Text::tr("%1 is no log of a station pair: none of its sets was played at a station")
                .arg(l.path));
    }
    // Both roles are known to be set here, since the loop above returns for a log without one.
    if (logs[0].role == logs[1].role)
        return refused(Text::tr("%1 and %2 are both logs of %3; --peer takes the other station's")
                           .arg(logs[0].path, logs[1].path, roleText(*logs[0].role)));
    HeadlessResult r;
    // Given a print function, the report goes out piece by piece and r.out stays empty; otherwise
    // it gathers in r.out.
    const Print out = print ? print : Print([&r](const QString& text) { r.out += text; });
    // The logs may be named in either order; e is the experimenter's and p the participant's from
    // here on.
    PairLog& e = logs[0].role == PairRole::Experimenter ? logs[0] : logs[1];
    PairLog& p = &e == &logs[0] ? logs[1] : logs[0];
    QStringList failing;
    for (PairLog* l : {&e, &p}) {
        out(QStringLiteral("%1's station: %2\n").arg(pairRoleWord(*l->role), l->path));
        const Verification v =
            verifyLog(l->file, nullptr, [&](const VerifiedSet& s) { out(verifiedSetText(s)); });
        if (v.readFailed)
            return {r.out, said(Text::tr("cannot read %1 to its end").arg(l->path)),
                    ExitCode::Usage};
        if (!v.readable)
            return {r.out, said(Text::tr("%1 is not a sealed log: %2").arg(l->path, v.failure)),
                    ExitCode::Usage};
        out(verificationEndText(v));
        // One failing log does not end the loop, so the reader gets the report on both.
        if (!v.holds()) failing << pairRoleWord(*l->role) + QStringLiteral("'s");
        if (!l->rewind()) return refused(Text::tr("cannot read %1").arg(l->path));
    }
    // A comparison means something only if each log holds by itself, so one failure is enough to
    // skip it.
    if (!failing.isEmpty()) {
        out(QStringLiteral("FAILED: pair: not compared, the %1 log does not verify\n")
                .arg(failing.join(QStringLiteral(" and the "))));
        r.exitCode = ExitCode::Failed;
        return r;
    }
    const PeerCheck c = checkPeerLogs(e.file, p.file);
    out(peerCheckText(c));
    r.exitCode = c.holds() ? ExitCode::Ok : ExitCode::Failed;
    return r;
}

} // namespace esp
