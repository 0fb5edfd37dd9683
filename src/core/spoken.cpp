// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/spoken.h"

#include "core/program.h"
#include "domain/colours.h"
#include "domain/events.h"
#include "domain/guessmode.h"
#include "domain/kind.h"
#include "domain/testkinds.h"

#include <QCoreApplication>

namespace esp {

namespace {

constexpr int kMarkMs = 700; // how long the mark of a guess stays on the cover

// The colour the item is drawn in, as its index; 0 when it is drawn in the
// kind's own colour (the colour option off).
int drawnColour(const Program& p, ItemDrawing drawing) {
    if (drawing == ItemDrawing::Event && p.settings.gEventsColour != 0)
        return p.settings.gEventsColour;
    return p.settings.gColourOn == 1 ? p.run.item.gTargetColour : 0;
}

// What an Events item shows when its moment comes, as the options chose.
QString eventShown(const Settings& s) {
    switch (s.gEventShow) {
    case EventLetter:
    case EventNumber:
        return s.gEventText;
    case EventSymbol:
        return SymbolTitle(s.gEventText.toInt());
    default:
        return {};
    }
}

// The item's image as the window draws it; empty for none.
QString imageShown(const Program& p, ItemDrawing drawing) {
    const RunState& r = p.run;
    if (drawing == ItemDrawing::Polygon)
        return r.item.gPolyPoints == 2
                   ? QCoreApplication::translate("esp::ScreenReader", "a line")
                   : QCoreApplication::translate("esp::ScreenReader", "a polygon of %1 corners")
                         .arg(r.item.gPolyPoints);
    if (drawing == ItemDrawing::Event) return eventShown(p.settings);
    // The target as the Set Summary names it.
    return SymbolTitle(
        testKind(r.gTestType).imageText(r.record(r.gSetNo, r.gItemNo).Target).trimmed());
}

QString itemSaid(const Program& p) {
    // A live item with no target in this copy (precognition, a participant's
    // station) has none to say.
    if (p.run.noLiveTarget()) return {};
    const ItemDrawing drawing = testKind(p.run.gTestType).drawing();
    const QString image = imageShown(p, drawing);
    if (image.isEmpty()) return {};
    const QString colour = ColourTitle(drawnColour(p, drawing));
    return colour.isEmpty()
               ? image
               : QCoreApplication::translate("esp::ScreenReader", "%1, %2").arg(image, colour);
}

} // namespace

QString imageSaid(const Program& p, int image) {
    // As the review reads it back (" 5"), with the name where it differs
    // from that ("5 Circle").
    const TestKind& kind = testKind(p.run.gTestType);
    const QString caption = kind.answerCaption(image).trimmed();
    const QString name = SymbolTitle(kind.imageText(kind.answerAsTarget(image)).trimmed());
    return name.isEmpty() || name == caption ? caption : caption + QLatin1Char(' ') + name;
}

QString symbolSaid(int symbol) {
    const QString name = SymbolTitle(symbol);
    return name.isEmpty() ? QString() : QStringLiteral("%1 %2").arg(symbol).arg(name);
}

QString colourSaid(int colour) {
    const QString name = ColourTitle(colour);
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
    if (testKind(p.run.gTestType).drawing() == ItemDrawing::Polygon)
        w.stage.surface.setDescription(target);
    if (p.run.gNewTargets) return;
    // The review pass reads the response back beside the target.
    w.Label2.accessName = imageSaid(p, p.run.gImageNo);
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
