// SPDX-License-Identifier: GPL-3.0-or-later
// Every caption of the main, cover and summary windows stays inside its
// label, at 100 %, 150 % and 200 % scale: it fits, drops the blanks that
// only place it, or is elided.
#include "core/mainwindow.h"
#include "core/summary.h"
#include "doubles.h"
#include "platform/captionfit.h"
#include "setfixture.h"
#include "testmain.h"

using namespace esp;
using namespace esp::test;

namespace {

// The label as the stage draws it at a scale: rectangle and font grown alike.
Control scaled(const Control& c, const QFont& windowFont, double s, QFont* font) {
    Control out = c;
    out.rect = QRectF(c.rect.topLeft() * s, c.rect.size() * s);
    *font = c.fontIn(windowFont);
    const double px = font->pixelSize() > 0 ? font->pixelSize() : font->pointSizeF() * 96 / 72;
    font->setPointSizeF(px * s * 72 / 96);
    return out;
}

// Labels whose fitted caption leaves its label, with what was drawn.
QStringList overflowing(const StageModel& stage, double s) {
    QStringList out;
    for (const Control* c : stage.controls) {
        if (c->kind != ControlKind::Label || c->caption.trimmed().isEmpty()) continue;
        QFont font;
        const Control big = scaled(*c, stage.font, s, &font);
        const QFontMetricsF fm(font);
        const FittedCaption f = fitCaption(big, fm);
        const QRectF b = fittedBounds(f, fm);
        const bool wraps = f.flags & Qt::TextWordWrap;
        if (b.width() > f.textRect.width() + 0.5 || (wraps && b.height() > big.rect.height() + 0.5))
            out << QStringLiteral("%1 %2 '%3' drawn '%4'")
                       .arg(stage.name, c->name, c->caption, f.text);
    }
    return out;
}

} // namespace

class TestCaptions : public QObject {
    Q_OBJECT
private slots:
    void everyCaptionFits_data() {
        QTest::addColumn<double>("scale");
        QTest::newRow("100 %") << 1.0;
        QTest::newRow("150 %") << 1.5;
        QTest::newRow("200 %") << 2.0;
    }

    void everyCaptionFits() {
        QFETCH(double, scale);
        QTemporaryDir dir;
        TestProgram t(dir.path());
        t.start();
        Program& p = t.p();
        QStringList bad = overflowing(p.frmESP.stage, scale);
        // A covered Letters item with the response bars, the aids on the
        // main window too, then each kind of summary.
        SelectTest(p, LETTERS);
        bad << overflowing(p.frmCover.stage, scale) << overflowing(p.frmESP.stage, scale);
        for (std::int16_t type : {LETTERS, NUMBERS, SYMBOLS, EVENTS}) {
            loadSet(p, type,
                    {{1, 1, answer(1, 1)},
                     {2, 2, answer(3, 2)},
                     {3, 8, answer(3, 7)},
                     {4, 4, answer(4, 4)},
                     {5, 5, answer(9, 5)}});
            ShowSummaryWindow(p);
            bad << overflowing(p.frmScore.stage, scale);
        }
        QVERIFY2(bad.isEmpty(), qPrintable(bad.join(QLatin1Char('\n'))));
    }

    // Labels without a font of their own are drawn in the window's font,
    // also when the desktop's default font names a family (as on X11).
    void labelsUseTheWindowsFont() {
        const QFont before = QGuiApplication::font();
        QGuiApplication::setFont(QFont(QStringLiteral("DejaVu Sans"), 9));
        QTemporaryDir dir;
        TestProgram t(dir.path());
        t.start();
        const StageModel& main = t.p().frmESP.stage;
        QVERIFY(!t.p().frmESP.Label1.font.family().isEmpty());
        QCOMPARE(t.p().frmESP.Label1.fontIn(main.font), main.font);
        QCOMPARE(main.font.pixelSize(), 11);
        QGuiApplication::setFont(before);
    }

    // The colour keys: "       01" does not fit its 33-pixel box at the
    // standing font; the blanks go, the number stays whole.
    void colourKeysDropTheirPlacingBlanks() {
        QTemporaryDir dir;
        TestProgram t(dir.path());
        t.start();
        const Control& key = t.p().frmCover.ColourKey[1];
        QCOMPARE(key.caption, QStringLiteral("       01"));
        const QFontMetricsF fm(t.p().frmCover.stage.font);
        QVERIFY(fm.horizontalAdvance(key.caption) > key.rect.width() - 2);
        QCOMPARE(fitCaption(key, fm).text, QStringLiteral("01"));
        Control longer = key;
        longer.caption = QStringLiteral("a caption far too long for any colour key");
        const FittedCaption f = fitCaption(longer, fm);
        QVERIFY(f.text.endsWith(QChar(0x2026)));
        QVERIFY(fm.horizontalAdvance(f.text) <= key.rect.width() - 2);
    }
};

ESP_TEST_GUI_MAIN(TestCaptions)
#include "test_captions.moc"
