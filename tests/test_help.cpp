// The help files and their viewer: every topic the options window can ask
// for exists, every link lands on an anchor, the viewer reads .hlp files as
// HTML, says so when a file is missing, and is usable over a modal dialog.
#include "doubles.h"
#include "services/help.h"
#include "testmain.h"
#include "ui/helpwindow.h"

#include <QDialog>
#include <QFile>
#include <QPushButton>
#include <QRegularExpression>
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

QString readText(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

QSet<QString> anchorsOf(const QString& html) {
    QSet<QString> out;
    static const QRegularExpression re(QStringLiteral("<a name=\"([^\"]+)\""));
    for (auto it = re.globalMatch(html); it.hasNext();)
        out.insert(it.next().captured(1));
    return out;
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
    void optionsHelpHasEveryTopic();
    void eachWindowsF1OpensItsTopic();
    void historyTopicExplainsEveryFigure();
    void everyLinkLandsOnAnAnchor_data();
    void everyLinkLandsOnAnAnchor();
    void viewerOpensContentsAndTopics();
    void viewerFollowsLinksBetweenFiles();
    void escapeClosesTheViewer();
    void missingFileIsShownAsAMessage();
    void viewerOverAModalDialogTakesClicks();
};

void TestHelp::optionsHelpHasEveryTopic() {
    const QSet<QString> anchors = anchorsOf(readText(helpPath(QStringLiteral("cs.hlp"))));
    QVERIFY(anchors.contains(QStringLiteral("contents")));
    for (int n = 1; n <= 13; ++n)
        QVERIFY2(anchors.contains(QStringLiteral("topic-%1").arg(n)),
                 qPrintable(QString::number(n)));
    const QSet<QString> program = anchorsOf(readText(helpPath(QStringLiteral("kobu_esp.hlp"))));
    QVERIFY(program.contains(QStringLiteral("contents")));
    // The History window's Weight of evidence page opens this one.
    QVERIFY(program.contains(QStringLiteral("topic-%1").arg(kEvidenceHelpTopic)));
}

// F1 on the main and cover windows opens their topics of the program help,
// also while the options help is the current file.
void TestHelp::eachWindowsF1OpensItsTopic() {
    QTemporaryDir dir;
    test::TestProgram t(dir.path());
    t.start();
    t.p().helpFile = t.p().appFile(QStringLiteral("cs.hlp"));
    t.p().frmESP.stage.onHelp();
    t.p().frmCover.stage.onHelp();
    const QString program = t.p().appFile(QStringLiteral("kobu_esp.hlp"));
    QCOMPARE(t.help.shown.size(), std::size_t(2));
    QCOMPARE(t.help.shown[0], std::make_pair(program, int(TopicMainWindow)));
    QCOMPARE(t.help.shown[1], std::make_pair(program, int(TopicAnswering)));
    const QSet<QString> anchors = anchorsOf(readText(helpPath(QStringLiteral("kobu_esp.hlp"))));
    for (int topic : {TopicMainWindow, TopicAnswering, TopicSummary, TopicHistory})
        QVERIFY2(anchors.contains(QStringLiteral("topic-%1").arg(topic)),
                 qPrintable(QString::number(topic)));
}

void TestHelp::historyTopicExplainsEveryFigure() {
    const QString html = readText(helpPath(QStringLiteral("kobu_esp.hlp")));
    const qsizetype start = html.indexOf(QStringLiteral("<a name=\"topic-%1\">").arg(TopicHistory));
    QVERIFY(start > 0);
    const QString topic = html.mid(start, html.indexOf(QStringLiteral("<hr>"), start) - start);
    for (const char* figure : {"<b>Chance</b>", "<b>Expected</b>", "<b>Hit rate</b>", "<b>z</b>",
                               "<b>p (two-tailed)</b>", "<b>The chance band</b>",
                               "<b>Run a chance control</b>", "<b>The plot</b>"})
        QVERIFY2(topic.contains(QLatin1String(figure)), figure);
}

void TestHelp::everyLinkLandsOnAnAnchor_data() {
    QTest::addColumn<QString>("file");
    QTest::newRow("program help") << "kobu_esp.hlp";
    QTest::newRow("options help") << "cs.hlp";
}

void TestHelp::everyLinkLandsOnAnAnchor() {
    QFETCH(QString, file);
    const QString html = readText(helpPath(file));
    QVERIFY(!html.isEmpty());
    static const QRegularExpression link(QStringLiteral("<a href=\"([^\"#]*)#([^\"]+)\""));
    int links = 0, toOtherFile = 0;
    for (auto it = link.globalMatch(html); it.hasNext(); ++links) {
        const auto m = it.next();
        const QString target = m.captured(1).isEmpty() ? file : m.captured(1);
        if (target != file) ++toOtherFile;
        QVERIFY2(anchorsOf(readText(helpPath(target))).contains(m.captured(2)),
                 qPrintable(m.captured(0)));
    }
    QVERIFY(links > 10);
    QVERIFY(toOtherFile > 0); // each file leads into the other
}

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
