// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/spoken.h"

#include "core/program.h"
#include "domain/colours.h"
#include "domain/events.h"
#include "domain/testkinds.h"
#include "results/scoring.h"

#include <QCoreApplication>

namespace esp {

namespace {

constexpr int kMarkMs = 700; // how long the mark of a guess stays on the cover

// The colour the item is drawn in, as its index; 0 when it is drawn in the
// kind's own colour (the colour option off).
int drawnColour(const Program& p) {
    if (p.run.gTestType == EVENTS && p.settings.gEventsColour != 0) return p.settings.gEventsColour;
    return p.settings.gColourOn == 1 ? p.run.item.gTargetColour : 0;
}

// The item's image as the window draws it; empty for none.
QString imageShown(const Program& p) {
    const RunState& r = p.run;
    switch (r.gTestType) {
    case SHAPES:
        return r.item.gPolyPoints == 2
                   ? QCoreApplication::translate("esp::ScreenReader", "a line")
                   : QCoreApplication::translate("esp::ScreenReader", "a polygon of %1 corners")
                         .arg(r.item.gPolyPoints);
    case EVENTS:
        if (p.settings.gEventShow == EventSymbol) return SymbolName(p.settings.gEventText.toInt());
        return p.settings.gEventShow == EventLetter || p.settings.gEventShow == EventNumber
                   ? p.settings.gEventText
                   : QString();
    default: {
        // The target as the Set Summary names it.
        ScoreOutputs s;
        ScoreItem(s, r, r.gItemNo);
        return s.gEspImageText.trimmed();
    }
    }
}

QString itemSaid(const Program& p) {
    // A live item of a precognition set has no target yet.
    if (p.run.gNewTargets && p.run.gPrecognition) return {};
    const QString image = imageShown(p);
    if (image.isEmpty()) return {};
    const QString colour = ColourName(drawnColour(p));
    return colour.isEmpty()
               ? image
               : QCoreApplication::translate("esp::ScreenReader", "%1, %2").arg(image, colour);
}

} // namespace

QString imageSaid(const Program& p, int image) {
    switch (p.run.gTestType) {
    case LETTERS:
        return letterRange(3).holds(image) ? QString(QChar(letterCode(image))) : QString();
    case SYMBOLS:
        return symbolSaid(image);
    default:
        return QString::number(image);
    }
}

QString symbolSaid(int symbol) {
    const QString name = SymbolName(symbol);
    return name.isEmpty() ? QString() : QStringLiteral("%1 %2").arg(symbol).arg(name);
}

QString colourSaid(int colour) {
    const QString name = ColourName(colour);
    return name.isEmpty() ? QString() : QStringLiteral("0%1 %2").arg(colour).arg(name);
}

void NameWindowParts(Program& p) {
    for (auto* keys : {&p.frmESP.ColourKey, &p.frmCover.ColourKey})
        for (int i = 1; i <= 8; ++i)
            (*keys)[i].accessName = colourSaid(i);
    p.frmCover.ColourKey[0].accessName =
        QCoreApplication::translate("esp::ScreenReader", "Clear all, 00");
    QStringList symbols;
    for (int s = 1; s <= SymbolSet::kSymbols; ++s)
        symbols << symbolSaid(s);
    p.frmESP.SymBmp.accessCells = symbols;
    p.frmCover.SymBmp.accessCells = symbols;
    for (int i = 0; i < kLetterStrips; ++i) {
        Control& strip = p.frmCover.AlphaBmp[i];
        const LetterRange letters = letterStrip(i);
        strip.accessCells.clear();
        for (char c = letters.first; c <= letters.last; ++c)
            strip.accessCells << QString(QLatin1Char(c));
        strip.accessName = QCoreApplication::translate("esp::ScreenReader", "Letters %1 to %2")
                               .arg(QLatin1Char(letters.first))
                               .arg(QLatin1Char(letters.last));
    }
    const QString symbolsName = QCoreApplication::translate("esp::ScreenReader", "Symbols");
    p.frmESP.SymBmp.accessName = symbolsName;
    p.frmCover.SymBmp.accessName = symbolsName;
}

void WireGuessMark(Program& p) {
    CoverWindow& c = p.frmCover;
    c.Timer3.setHandler([&c] {
        c.Timer3.setEnabled(false);
        c.GuessMark.visible = false;
    });
}

void DescribeItem(Program& p) {
    MainWindow& w = p.frmESP;
    // Behind the cover the item has no name at all until its response is
    // stored: the names follow the pixels.
    const QString item = p.targetMustStayHidden() ? QString() : itemSaid(p);
    const QString target =
        item.isEmpty() ? QString()
                       : QCoreApplication::translate("esp::ScreenReader", "Target: %1").arg(item);
    w.Picture1.accessName = target;
    // A polygon is drawn on the window itself.
    if (p.run.gTestType == SHAPES) w.stage.surface.setDescription(target);
    if (p.run.gNewTargets) return;
    // The review pass reads the response back beside the target.
    w.Label2.accessName = p.run.gTestType == SYMBOLS ? imageSaid(p, p.run.gImageNo) : QString();
    w.Label4.accessName = colourSaid(p.run.gColourNo);
    QStringList said{target};
    for (const auto& [label, value] : {std::pair{&w.Label1, &w.Label2}, {&w.Label3, &w.Label4}})
        if (label->visible)
            said << label->caption + QLatin1Char(' ') +
                        (value->accessName.isEmpty() ? value->caption.trimmed()
                                                     : value->accessName);
    said.removeAll(QString());
    if (!said.isEmpty()) w.stage.announce(said.join(QStringLiteral(". ")));
}

void NoteGuess(Program& p, Entry entry, const QString& what) {
    QString text;
    switch (entry) {
    case Entry::Taken:
        text = QCoreApplication::translate("esp::ScreenReader", "Taken: %1").arg(what);
        break;
    case Entry::Refused:
        text = QCoreApplication::translate("esp::ScreenReader", "Refused");
        break;
    case Entry::Cleared:
        text = QCoreApplication::translate("esp::ScreenReader", "Cleared");
        break;
    }
    const bool covered = p.targetMustStayHidden();
    (covered ? p.frmCover.stage : p.frmESP.stage).announce(text);
    if (!covered || p.settings.gGuessMark != 1) return;
    CoverWindow& c = p.frmCover;
    c.GuessMark.caption = text;
    c.GuessMark.fore = entry == Entry::Refused ? PaletteColour(12) : QColor(Qt::white);
    c.GuessMark.visible = true;
    c.Timer3.setEnabled(false);
    c.Timer3.setInterval(kMarkMs);
    c.Timer3.setEnabled(true);
}

} // namespace esp
