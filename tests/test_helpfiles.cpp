// SPDX-License-Identifier: GPL-3.0-or-later
// The help files: every topic the options window and each window's F1 can
// ask for exists, the History topic explains every figure, and every link
// lands on an anchor.
#include "doubles.h"
#include "services/help.h"
#include "settings/options.h"
#include "testmain.h"

#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>

using namespace esp;

namespace {

QString helpPath(const QString& name) {
    return QStringLiteral(ESP_PROGRAM_DIR "/") + name;
}

// A file that can't be opened gives an empty string, which the callers notice as missing anchors
// or an empty page.
QString readText(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

// Finds anchors by their exact spelling: <a name="topic-3"> gives "topic-3", but an anchor with
// another attribute before name, or in capitals, is not seen. Anything added to the help files has
// to keep to this form.
QSet<QString> anchorsOf(const QString& html) {
    QSet<QString> out;
    static const QRegularExpression re(QStringLiteral("<a name=\"([^\"]+)\""));
    for (auto it = re.globalMatch(html); it.hasNext();)
        out.insert(it.next().captured(1));
    return out;
}

} // namespace

class TestHelpFiles : public QObject {
    Q_OBJECT
private slots:
    void optionsHelpHasEveryTopic();
    void eachWindowsF1OpensItsTopic();
    void historyTopicExplainsEveryFigure();
    void precognitionTopicExplainsTheMode();
    void evidenceAndPlanTopicsExplainTheirFigures();
    void everyLinkLandsOnAnAnchor_data();
    void everyLinkLandsOnAnAnchor();
};

// HelpLastTopic sets the upper end of the loop, so raising it without adding the matching topic-N
// anchor to cs.hlp fails here, with the missing number as the message.
void TestHelpFiles::optionsHelpHasEveryTopic() {
    const QSet<QString> anchors = anchorsOf(readText(helpPath(QStringLiteral("cs.hlp"))));
    QVERIFY(anchors.contains(QStringLiteral("contents")));
    for (int n = 1; n <= HelpLastTopic; ++n)
        QVERIFY2(anchors.contains(QStringLiteral("topic-%1").arg(n)),
                 qPrintable(QString::number(n)));
    const QSet<QString> program = anchorsOf(readText(helpPath(QStringLiteral("kobu_esp.hlp"))));
    QVERIFY(program.contains(QStringLiteral("contents")));
    // The History window's Weight of evidence page opens this one.
    QVERIFY(program.contains(QStringLiteral("topic-%1").arg(kEvidenceHelpTopic)));
}

// F1 on the main and cover windows opens their topics of the program help,
// also while the options help is the current file.
void TestHelpFiles::eachWindowsF1OpensItsTopic() {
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
    for (int topic : {TopicMainWindow, TopicAnswering, TopicSummary, TopicHistory, TopicStations})
        QVERIFY2(anchors.contains(QStringLiteral("topic-%1").arg(topic)),
                 qPrintable(QString::number(topic)));
}

void TestHelpFiles::historyTopicExplainsEveryFigure() {
    const QString html = readText(helpPath(QStringLiteral("kobu_esp.hlp")));
    const qsizetype start = html.indexOf(QStringLiteral("<a name=\"topic-%1\">").arg(TopicHistory));
    QVERIFY(start > 0);
    // Cuts out the text from the topic's anchor up to the next <hr>, so a term explained in some
    // other topic does not count. With the anchor at 100 and the rule at 900, mid takes 800
    // characters from 100.
    const QString topic = html.mid(start, html.indexOf(QStringLiteral("<hr>"), start) - start);
    // The tags are part of the search, so a figure must appear as a bold term; a passing mention
    // in the text is not enough.
    for (const char* figure : {"<b>Chance</b>", "<b>Expected</b>", "<b>Hit rate</b>", "<b>z</b>",
                               "<b>p (two-tailed)</b>", "<b>The chance band</b>",
                               "<b>Run a chance control</b>", "<b>The plot</b>"})
        QVERIFY2(topic.contains(QLatin1String(figure)), figure);
}

// The precognition box has a topic of its own: what the mode is, which tests
// it touches, and how it meets the cover, the records and a plan.
void TestHelpFiles::precognitionTopicExplainsTheMode() {
    const QString html = readText(helpPath(QStringLiteral("cs.hlp")));
    const qsizetype start =
        html.indexOf(QStringLiteral("<a name=\"topic-%1\">").arg(HelpPrecognition));
    QVERIFY(start > 0);
    const qsizetype end = html.indexOf(QStringLiteral("<hr>"), start);
    // A length of -1 makes mid run to the end of the text, which covers a topic that is last in
    // the file and has no <hr> after it.
    const QString topic = html.mid(start, end < 0 ? -1 : end - start);
    // Each phrase is searched for in the raw HTML, so it must stand there unbroken: a line break
    // or tag inside "after your guess" would make the test fail although the page looks the same.
    for (const char* part :
         {"<b>precognition</b>", "<b>clairvoyance</b>", "Letters, Numbers or Symbols",
          "Polygons and Events", "after your guess", "sealed log", "Cover", "Declare a Plan",
          "only sets of that mode count"})
        QVERIFY2(topic.contains(QLatin1String(part)), part);
    const QString program = readText(helpPath(QStringLiteral("kobu_esp.hlp")));
    QVERIFY(
        program.contains(QStringLiteral("cs.hlp#topic-%1\">Precognition").arg(HelpPrecognition)));
}

// The figures the plan brought: the small-effect prior and how to read its
// disagreement with the uniform one, the bias p's methods, the weighted Z
// against the unweighted one, and a plan's floors and operating figures.
void TestHelpFiles::evidenceAndPlanTopicsExplainTheirFigures() {
    const QString html = readText(helpPath(QStringLiteral("kobu_esp.hlp")));
    auto topic = [&](const QString& anchor) {
        const qsizetype start = html.indexOf(QStringLiteral("<a name=\"%1\">").arg(anchor));
        return start < 0 ? QString()
                         : html.mid(start, html.indexOf(QStringLiteral("<hr>"), start) - start);
    };
    const QString evidence = topic(QStringLiteral("evidence"));
    for (const char* part : {"<b>BF small</b>", "<b>When the two disagree</b>", "half-normal",
                             "exact multinomial", "Monte Carlo", "binom.test", "&lt; 1e-300"})
        QVERIFY2(evidence.contains(QLatin1String(part)), part);
    const QString history = topic(QStringLiteral("history"));
    for (const char* part : {"<b>Weighted Z</b>", "unweighted", "-0.83", "stouffer_z"})
        QVERIFY2(history.contains(QLatin1String(part)), part);
    const QString plan = topic(QStringLiteral("plan"));
    for (const char* part : {"<b>Floors.</b>", "10 or more", "1/10 or less", "after 10 sets",
                             "<b>false-positive rate</b>", "<b>power</b>", "for chance",
                             "esp --design-plan", "<b>primary outcome</b>", "secondary"})
        QVERIFY2(plan.contains(QLatin1String(part)), part);
}

void TestHelpFiles::everyLinkLandsOnAnAnchor_data() {
    QTest::addColumn<QString>("file");
    QTest::newRow("program help") << "kobu_esp.hlp";
    QTest::newRow("options help") << "cs.hlp";
}

void TestHelpFiles::everyLinkLandsOnAnAnchor() {
    QFETCH(QString, file);
    const QString html = readText(helpPath(file));
    QVERIFY(!html.isEmpty());
    // The first group is the file part and may be empty, the second is the anchor.
    // "cs.hlp#topic-3" splits into "cs.hlp" and "topic-3", and "#contents" into "" and "contents".
    // Links without a # don't match and are not checked.
    static const QRegularExpression link(QStringLiteral("<a href=\"([^\"#]*)#([^\"]+)\""));
    int links = 0, toOtherFile = 0;
    for (auto it = link.globalMatch(html); it.hasNext(); ++links) {
        const auto m = it.next();
        // An empty file part means a link within the page itself, so it is looked up in the file
        // under test.
        const QString target = m.captured(1).isEmpty() ? file : m.captured(1);
        if (target != file) ++toOtherFile;
        // The target file is read again for each link. If it does not exist, its anchor set is
        // empty and the link fails like one with a wrong anchor.
        QVERIFY2(anchorsOf(readText(helpPath(target))).contains(m.captured(2)),
                 qPrintable(m.captured(0)));
    }
    // Guards the loop above: if the markup changed so that the pattern no longer matched, no link
    // would be checked and the loop alone would pass.
    QVERIFY(links > 10);
    QVERIFY(toOtherFile > 0); // each file leads into the other
}

ESP_TEST_GUI_MAIN(TestHelpFiles)
#include "test_helpfiles.moc"
