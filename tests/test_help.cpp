// SPDX-License-Identifier: GPL-3.0-or-later
// The help viewer: it reads .hlp files as HTML, follows links between them,
// says so when a file is missing, and is usable over a modal dialog.
#include "testmain.h"
#include "ui/helpwindow.h"

#include <QDialog>
#include <QFile>
#include <QPushButton>
#include <QTextBlock>
#include <QTextDocument>
#include <QTimer>
#include <QWindow>

// The window-system entry point that QtTest itself uses for mouse input;
// unlike QTest::mouseClick it goes through modality blocking.
Q_GUI_EXPORT void qt_handleMouseEvent(QWindow* window, const QPointF& local, const QPointF& global,
                                      Qt::MouseButtons state, Qt::MouseButton button,
                                      QEvent::Type type, Qt::KeyboardModifiers mods, int timestamp);

using namespace esp;

namespace {

QString helpPath(const QString& name) {
    return QStringLiteral(ESP_PROGRAM_DIR "/") + name;
}

// True when the document holds an anchor of that name.
bool documentHasAnchor(const QTextDocument* doc, const QString& name) {
    for (QTextBlock b = doc->begin(); b.isValid(); b = b.next())
        for (auto it = b.begin(); !it.atEnd(); ++it)
            if (it.fragment().charFormat().anchorNames().contains(name)) return true;
    return false;
}

void windowClick(QWidget* top, QWidget* target) {
    QWindow* w = top->windowHandle();
    const QPointF at = target->mapTo(top, target->rect().center());
    const QPointF global = w->mapToGlobal(at.toPoint());
    qt_handleMouseEvent(w, at, global, Qt::LeftButton, Qt::LeftButton, QEvent::MouseButtonPress, {},
                        1);
    qt_handleMouseEvent(w, at, global, {}, Qt::LeftButton, QEvent::MouseButtonRelease, {}, 2);
    QCoreApplication::processEvents();
}

} // namespace

class TestHelp : public QObject {
    Q_OBJECT
private slots:
    void viewerOpensContentsAndTopics();
    void viewerFollowsLinksBetweenFiles();
    void escapeClosesTheViewer();
    void missingFileIsShownAsAMessage();
    void viewerOverAModalDialogTakesClicks();
};

void TestHelp::viewerOpensContentsAndTopics() {
    HelpWindow help;
    QCOMPARE(help.windowTitle(), QStringLiteral("K.O.B.U.  ESP Help"));
    help.show(helpPath(QStringLiteral("cs.hlp")), 0);
    QVERIFY(help.isVisible());
    QCOMPARE(help.browser()->source().fileName(), QStringLiteral("cs.hlp"));
    QCOMPARE(help.browser()->source().fragment(), QStringLiteral("contents"));
    // Read as HTML, not as plain text with tags in it.
    QVERIFY(!help.browser()->toPlainText().contains(QStringLiteral("<h1>")));
    QVERIFY(help.browser()->toPlainText().contains(QStringLiteral("Options Settings")));
    help.show(helpPath(QStringLiteral("cs.hlp")), 8);
    QCOMPARE(help.browser()->source().fragment(), QStringLiteral("topic-8"));
    QVERIFY(documentHasAnchor(help.browser()->document(), QStringLiteral("topic-8")));
}

void TestHelp::escapeClosesTheViewer() {
    HelpWindow help;
    help.show(helpPath(QStringLiteral("kobu_esp.hlp")), 0);
    help.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&help));
    QTest::keyClick(help.browser(), Qt::Key_Escape);
    QVERIFY(!help.isVisible());
}

void TestHelp::viewerFollowsLinksBetweenFiles() {
    HelpWindow help;
    help.show(helpPath(QStringLiteral("cs.hlp")), 1);
    // What a click on the "program help" link does.
    help.browser()->setSource(
        help.browser()->source().resolved(QUrl(QStringLiteral("kobu_esp.hlp#options"))));
    QCOMPARE(help.browser()->source().fileName(), QStringLiteral("kobu_esp.hlp"));
    QVERIFY(help.browser()->toPlainText().contains(QStringLiteral("The five test types")));
    QVERIFY(!help.browser()->toPlainText().contains(QStringLiteral("<h2>")));
    help.browser()->backward();
    QCOMPARE(help.browser()->source().fileName(), QStringLiteral("cs.hlp"));
}

void TestHelp::missingFileIsShownAsAMessage() {
    QTemporaryDir dir;
    const QString missing = dir.filePath(QStringLiteral("kobu_esp.hlp"));
    HelpWindow help;
    help.show(missing, 0);
    QVERIFY(help.isVisible());
    const QString text = help.browser()->toPlainText();
    QVERIFY2(text.contains(QStringLiteral("The help file ") + missing +
                           QStringLiteral(" could not be found.")),
             qPrintable(text));
    // Once the file is there, asking again shows it.
    QVERIFY(QFile::copy(helpPath(QStringLiteral("kobu_esp.hlp")), missing));
    help.show(missing, 0);
    QVERIFY(help.browser()->toPlainText().contains(QStringLiteral("Getting started")));
}

void TestHelp::viewerOverAModalDialogTakesClicks() {
    HelpWindow help;
    auto* probe = new QPushButton(QStringLiteral("probe"), &help);
    int clicks = 0;
    connect(probe, &QPushButton::clicked, this, [&] { ++clicks; });
    QDialog dialog;
    QTimer::singleShot(0, &dialog, [&] {
        help.show(helpPath(QStringLiteral("cs.hlp")), 3);
        windowClick(&help, probe);
        dialog.accept();
    });
    dialog.exec();
    QCOMPARE(clicks, 1);
    // Asked for again with no modal dialog, it stands on its own.
    help.show(helpPath(QStringLiteral("kobu_esp.hlp")), 0);
    QCOMPARE(help.windowHandle()->transientParent(), nullptr);
}

ESP_TEST_WIDGETS_MAIN(TestHelp)
#include "test_help.moc"
