// SPDX-License-Identifier: GPL-3.0-or-later
// Large text: every window fits a 1280 x 1024 screen at 150 % and 200 %
// (QT_SCALE_FACTOR) and with fonts at 192 dpi, which Qt turns into two
// device pixels to the pixel. ctest runs this program once per case, named
// by ESP_LARGE_TEXT ("scale=1.5", "scale=2", "dpi=192"); without it, at 100 %.
#include "doubles.h"
#include "testmain.h"
#include "ui/aboutwindow.h"
#include "ui/dialogfactory.h"
#include "ui/helpwindow.h"
#include "ui/historywindow.h"
#include "ui/optionsdialog.h"
#include "ui/plandialog.h"
#include "ui/relaxprompt.h"
#include "ui/stagewindow.h"

#include <QAbstractButton>
#include <QApplication>
#include <QScreen>
#include <QScrollArea>

using namespace esp;
using namespace esp::test;

namespace {

constexpr QSize kScreen{1280, 1024};

// Device pixels to the pixel the case asks for.
qreal expectedRatio() {
    const QByteArray c = qgetenv("ESP_LARGE_TEXT");
    if (c.startsWith("scale=")) return c.mid(6).toDouble();
    if (c == "dpi=192") return 2.0;
    return 1.0;
}

// The window, frame included, lies on the screen, and is large enough to
// be of use (not shrunk to nothing to fit).
void checkFits(QWidget* w, const char* what) {
    w->show();
    QVERIFY(QTest::qWaitForWindowExposed(w));
    QCoreApplication::processEvents();
    const QRect screen = w->screen()->availableGeometry();
    QVERIFY2(screen.contains(w->frameGeometry()),
             qPrintable(QStringLiteral("%1: %2,%3 %4x%5 is not inside the screen's %6x%7")
                            .arg(QLatin1String(what))
                            .arg(w->frameGeometry().x())
                            .arg(w->frameGeometry().y())
                            .arg(w->frameGeometry().width())
                            .arg(w->frameGeometry().height())
                            .arg(screen.width())
                            .arg(screen.height())));
    QVERIFY2(w->width() * 3 >= screen.width() || w->height() * 3 >= screen.height(), what);
}

} // namespace

class TestLargeText : public QObject {
    Q_OBJECT
private slots:
    void screenIsTheCaseAsked() {
        const QScreen* s = QGuiApplication::primaryScreen();
        QCOMPARE(s->devicePixelRatio(), expectedRatio());
        // Within the pixel a fractional ratio rounds to.
        const QSizeF device = QSizeF(s->geometry().size()) * s->devicePixelRatio();
        QVERIFY(std::abs(device.width() - kScreen.width()) <= 1);
        QVERIFY(std::abs(device.height() - kScreen.height()) <= 1);
    }

    void stageWindowFillsTheScreenAndNoMore() {
        QTemporaryDir dir;
        TestProgram t(dir.path());
        t.start();
        StageWindow w(t.p().frmESP.stage);
        w.syncFromModel();
        checkFits(&w, "main window");
        // Maximised: the stage is as large as the screen leaves it.
        QTRY_VERIFY(w.isMaximized());
        QTRY_VERIFY(w.width() * 10 >= w.screen()->availableGeometry().width() * 9);
    }

    void dialogsFit() {
        QTemporaryDir dir;
        TestProgram t(dir.path());
        t.start();
        OptionsDialog options(t.p());
        checkFits(&options, "options window");
        // The controls stay inside the window, its last row too.
        for (const QWidget* c : options.findChildren<QWidget*>())
            if (c->parentWidget() == &options && c->isVisible())
                QVERIFY2(options.rect().contains(c->geometry()), qPrintable(c->objectName()));
        RelaxPrompt relax;
        checkFits(&relax, "relax prompt");
        AboutWindow about;
        checkFits(&about, "about window");
        PlanDialog plan(t.p());
        checkFits(&plan, "plan window");
        HelpWindow help;
        checkFits(&help, "help window");
    }

    // With figures, notes, a plot and a chance control run, History grows
    // taller than any screen: its figures scroll, its buttons stay in sight.
    void historyScrollsInsteadOfGrowing() {
        QTemporaryDir dir;
        QVERIFY(QFile::copy(QStringLiteral(ESP_TEST_DATA "/history_small.dat"),
                            dir.filePath(QStringLiteral("ESP_USER.dat"))));
        TestProgram t;
        t.p().resultFolder = dir.path() + QLatin1Char('/');
        HistoryWindow w(historySources(t.p()));
        QTRY_VERIFY(w.isLoaded());
        w.findChild<QAbstractButton*>(QStringLiteral("controlButton"))->click();
        checkFits(&w, "History");
        auto* scroll = w.findChild<QScrollArea*>(QStringLiteral("historyScroll"));
        QVERIFY(scroll && scroll->isVisible());
        const QAbstractButton* close = nullptr;
        for (const QAbstractButton* b : w.findChildren<QAbstractButton*>())
            if (b->text().contains(QStringLiteral("Close"))) close = b;
        QVERIFY(close);
        QVERIFY(!scroll->isAncestorOf(close));
        QVERIFY(w.rect().contains(QRect(close->mapTo(&w, QPoint(0, 0)), close->size())));
    }
};

int main(int argc, char** argv) {
    esp::test::prepareTestEnvironment();
    QTemporaryDir screenFolder;
    const QByteArray c = qgetenv("ESP_LARGE_TEXT");
    if (c.startsWith("scale=")) qputenv("QT_SCALE_FACTOR", c.mid(6));
    // The screen is the same 1280 x 1024 device pixels in every case.
    if (c == "dpi=192") esp::test::useOffscreenScreen(screenFolder.path(), kScreen, 192);
    QApplication app(argc, argv);
    TestLargeText tc;
    return QTest::qExec(&tc, argc, argv);
}

#include "test_largetext.moc"
