// SPDX-License-Identifier: GPL-3.0-or-later
// Every window in German: with the German catalogue installed, the texts of
// the three stage windows (menus, captions, labels) through a covered
// Letters set, its review pass and Set Summary and an Events summary, the
// message and input boxes, the Options, History, plan, relax and about
// windows and the command line's help hold no English word of ours. With
// ESP_SHOTS_DIR set, each window is also saved there as a PNG to look at.
#include "core/commandline.h"
#include "core/mainwindow.h"
#include "core/plandeclare.h"
#include "display/layouts.h"
#include "doubles.h"
#include "golden.h"
#include "platform/translations.h"
#include "testmain.h"
#include "ui/aboutwindow.h"
#include "ui/dialogfactory.h"
#include "ui/historywindow.h"
#include "ui/optionsdialog.h"
#include "ui/plandialog.h"
#include "ui/relaxprompt.h"
#include "ui/stagewindow.h"

#include <QRegularExpression>
#include <QSet>
#include <QTabWidget>
#include <QTemporaryDir>

using namespace esp;
using namespace esp::test;

namespace {

// Words of English that German does not use; a window that shows one shows
// a text of ours that was not translated. (German words English shares, such
// as "Test", "Symbol", "Plan", "Chance" or "Version", are left out.)
const QSet<QString> kEnglish{
    "the",      "and",          "of",           "your",       "you",       "with",
    "from",     "this",         "that",         "to",         "by",        "not",
    "are",      "has",          "have",         "been",       "set",       "sets",
    "item",     "items",        "hit",          "hits",       "guess",     "guesses",
    "odds",     "none",         "select",       "clear",      "summary",   "help",
    "quit",     "options",      "settings",     "letters",    "numbers",   "symbols",
    "events",   "colour",       "cover",        "scoring",    "clock",     "sounds",
    "history",  "participant",  "participants", "declare",    "total",     "totals",
    "expected", "seconds",      "exit",         "next",       "view",      "menu",
    "response", "selection",    "match",        "display",    "average",   "difference",
    "record",   "file",         "files",        "sealed",     "log",       "cannot",
    "could",    "written",      "results",      "saved",      "kept",      "change",
    "username", "invalid",      "input",        "type",       "press",     "click",
    "maximum",  "characters",   "spaces",       "allowed",    "only",      "may",
    "contain",  "yet",          "read",         "reading",    "cancelled", "running",
    "above",    "below",        "evidence",     "strong",     "moderate",  "extreme",
    "likely",   "hover",        "heading",      "what",       "these",     "figures",
    "weight",   "contents",     "back",         "about",      "made",      "here",
    "selected", "choose",       "stop",         "when",       "reaches",   "falls",
    "every",    "looked",       "after",        "planned",    "mode",      "range",
    "size",     "clairvoyance", "precognition", "targets",    "drawn",     "before",
    "shows",    "exits",        "prints",       "checks",     "opens",     "writes",
    "polygons", "letter",       "number",       "black",      "brown",     "blue",
    "green",    "red",          "yellow",       "grey",       "heart",     "spade",
    "diamond",  "club",         "circle",       "triangle",   "square",    "line",
    "star",     "infinity",     "waves",        "cross",      "digit",     "ok.",
    "ready",    "proceed",      "mind",         "comfortable"};

// The English words of a text; paths and file names are not read as words.
QStringList englishWords(QString text) {
    // This has to come before the split into words: "Cl&ear" would otherwise be read as "cl" and
    // "ear", neither of which is in the list.
    text.remove(QLatin1Char('&')); // mnemonics
    // Words the user types as they are, quoted: „letters“.
    text.remove(QRegularExpression(QStringLiteral("„[^“]*“")));
    // The first half drops a whole run of non-blanks that holds a slash or backslash, the second a
    // bare file name. Thus "/tmp/the/ESP_USER.dat" goes as one piece and its "the" is not
    // reported.
    text.remove(QRegularExpression(QStringLiteral("\\S*[/\\\\]\\S*|\\S+\\.(dat|log|csv|txt|ini)")));
    QStringList found;
    // Umlauts and ß belong to a word, so German words are not broken into pieces that might look
    // English. Whole words are compared, in lower case: "Hitze" passes although it begins with
    // "hit".
    static const QRegularExpression word(QStringLiteral("[A-Za-zÄÖÜäöüß']+"));
    for (auto it = word.globalMatch(text); it.hasNext();) {
        const QString w = it.next().captured().toLower();
        if (kEnglish.contains(w)) found << w;
    }
    return found;
}

} // namespace

// The slots share one running program and one list of faults. Most texts go through check, which
// notes a fault and carries on, so a single run gathers the English left in many windows; the last
// slot turns the list into a failure. Qt Test runs slots in the order they are declared, and these
// depend on it: later ones use the sets played and the name entered by earlier ones.
class GermanTest : public QObject {
    Q_OBJECT

    QTemporaryDir dir_;
    // Held by pointer because it may be made only after the German catalogue and locale are in
    // place; p() must not be called before initTestCase has filled it.
    std::unique_ptr<TestProgram> t_;
    QStringList faults_;
    // Counts calls of check, those with an empty text included.
    int checked_ = 0;

    Program& p() { return t_->p(); }

    // The three values go in through one call of arg, which replaces them in a single pass, so a
    // "%1" inside a checked text is not taken for a place to fill.
    void check(const QString& where, const QString& text) {
        ++checked_;
        const QStringList english = englishWords(text);
        if (!english.isEmpty())
            faults_ << QStringLiteral("%1: \"%2\" (%3)").arg(where, text, english.join(", "));
    }

    // A stage window's caption, shown menu entries and shown labels, and
    // what it tells a screen reader: its last announcement and its table.
    void checkStage(const QString& where, const StageModel& s) {
        check(where + " caption", s.caption);
        check(where + " announcement", s.announcement);
        check(where + " table", s.table.name);
        for (const QString& column : s.table.columns)
            check(where + " table column", column);
        for (const QStringList& row : s.table.rows)
            for (const QString& cell : row)
                check(where + " table cell", cell);
        // A hidden top entry is passed over together with its children. Under a shown one the
        // children's own visible flags are not looked at, so the caption of each child is checked.
        for (const MenuEntry& e : s.menu) {
            if (!e.visible) continue;
            check(where + " menu " + e.name, e.caption);
            for (const MenuEntry& c : e.children)
                check(where + " menu " + c.name, c.caption);
        }
        // Controls that are not visible at this moment are skipped, so a window has to be checked
        // in the state that shows its texts; this is why the set below stops at several points.
        for (const Control* c : s.controls)
            if (c->visible) {
                check(where + " " + c->name, c->caption);
                check(where + " " + c->name + " tip", c->toolTip);
                // What a screen reader says of it.
                check(where + " " + c->name + " accessible name", c->accessName);
                for (const QString& cell : c->accessCells)
                    check(where + " " + c->name + " accessible cell", cell);
            }
    }

    // A widget window's texts as shown, and what its widgets tell a screen
    // reader and say as tool tips.
    void checkWidget(const QString& where, const QWidget& w) {
        check(where + " title", w.windowTitle());
        // Checking line by line makes a fault name the line it is in, and decoding as UTF-8 keeps
        // the umlauts whole for the word pattern.
        for (const QByteArray& line : windowText(w).split('\n'))
            check(where, QString::fromUtf8(line));
        // findChildren goes through all levels and takes hidden widgets too, so tips and
        // accessible texts on a page that is not in front are read as well.
        for (const QWidget* c : w.findChildren<QWidget*>()) {
            const QString name = where + QLatin1Char(' ') + c->objectName();
            check(name + " accessible name", c->accessibleName());
            check(name + " accessible description", c->accessibleDescription());
            check(name + " tip", c->toolTip());
        }
    }

    // Does nothing unless the variable is set. The folder must already exist, since saving a
    // pixmap does not create it, and the failed save would then fail the test. Events are
    // processed between show and grab so that the window is laid out and painted first.
    void shot(const QString& name, QWidget& w) {
        const QString folder = qEnvironmentVariable("ESP_SHOTS_DIR");
        if (folder.isEmpty()) return;
        w.show();
        QCoreApplication::processEvents();
        QVERIFY(w.grab().save(QDir(folder).filePath(name + QStringLiteral(".png"))));
        w.hide();
    }
    void shotStage(const QString& name, StageModel& s) {
        // Asked here as well as in shot, so that no StageWindow is built when no picture is
        // wanted.
        if (qEnvironmentVariable("ESP_SHOTS_DIR").isEmpty()) return;
        StageWindow w(s);
        w.resize(960, 680);
        w.syncFromModel();
        shot(name, w);
    }

private slots:
    void initTestCase() {
        QVERIFY(dir_.isValid());
        // Order matters: catalogue first, then the default locale, then the program, so that texts
        // made while it starts are already German.
        QCOMPARE(installTranslations(QLocale(QLocale::German, QLocale::Germany)),
                 QStringLiteral("de"));
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        t_ = std::make_unique<TestProgram>(dir_.path());
        t_->start();
    }

    // The check itself reads English: a text of ours left untranslated is found.
    void englishTextIsFound() {
        // Both directions are tried: English words come back in lower case and in order, while a
        // German text yields nothing even though the path in it contains "the".
        QCOMPARE(englishWords(QStringLiteral("Your Totals :")), QStringList({"your", "totals"}));
        QCOMPARE(englishWords(QStringLiteral("Ihre Summen : /tmp/the/ESP_USER.dat")),
                 QStringList());
    }

    void stageWindowsThroughACoveredSet() {
        checkStage("main window", p().frmESP.stage);
        shotStage("main", p().frmESP.stage);
        Settings& s = p().settings;
        s.gCoverOn = s.gColourOn = s.gScoringOption = s.gMousebarsOn = 1;
        s.gLetterRange = 0;
        SelectTest(p(), LETTERS);
        checkStage("cover", p().frmCover.stage);
        shotStage("cover", p().frmCover.stage);
        // Each round lets a second pass on the test's scheduler and answers one item in whichever
        // window is taking responses. The bound of 3 keeps a set that never ends from looping for
        // good, and the check after the loop fails if new targets are still being given.
        for (int i = 0; i < 3 && p().run.gNewTargets; ++i) {
            t_->scheduler.advance(1000);
            typeKeys(respondingWindow(p()), QStringLiteral("A\r01\r"));
        }
        QVERIFY(!p().run.gNewTargets);
        checkStage("review pass", p().frmESP.stage);
        shotStage("review", p().frmESP.stage);
        // One key for each step of the review; the guard stops after ten if the items never end,
        // and the check on frmScore then tells whether the summary was reached.
        for (int guard = 0; guard < 10 && p().itemRunning; ++guard)
            typeKeys(respondingWindow(p()), QStringLiteral(" "));
        QVERIFY(p().frmScore.loaded);
        checkStage("Set Summary", p().frmScore.stage);
        shotStage("summary", p().frmScore.stage);
        chooseMenu(p().frmScore.stage, QStringLiteral("SmnuMM"));

        runWholeSet(*t_, EVENTS, {});
        checkStage("Events summary", p().frmScore.stage);
        shotStage("summary-events", p().frmScore.stage);
        chooseMenu(p().frmScore.stage, QStringLiteral("SmnuMM"));
    }

    void messageAndInputBoxes() {
        // Two answers are queued, a name with a space in it and then a plain one, so the box can
        // be asked a second time after a refusal.
        t_->dialogs.inputAnswers = {QStringLiteral("bad name"), QStringLiteral("ANNA")};
        chooseMenu(p().frmESP.stage, QStringLiteral("mnuChgUserName"));
        check("input box title", t_->dialogs.lastTitle);
        check("input box prompt", t_->dialogs.lastPrompt);
        // An empty mask leaves no symbol to draw from, so SelectTest is expected to bring up a
        // message. A mask that is not empty goes back in before later slots run.
        p().settings.gSymbolMask = 0;
        SelectTest(p(), SYMBOLS);
        p().settings.gSymbolMask = 4095;
        QVERIFY(t_->dialogs.messages.size() >= 2);
        for (const auto& m : t_->dialogs.messages) {
            check("message title", m.title);
            check("message", m.text);
        }
    }

    void dialogs() {
        OptionsDialog options(p());
        checkWidget("Options", options);
        shot("options", options);

        PlanRequest plan;
        plan.testType = LETTERS;
        plan.sets = 4;
        PlanDialog before(p());
        checkWidget("plan dialog", before);
        shot("plan", before);
        // An empty string means the plan was accepted. The second dialog is built only after that,
        // so the texts for an open plan are checked as well as those without one.
        QCOMPARE(declarePlan(p().sealContext(), plan), QString());
        PlanDialog open(p());
        checkWidget("plan dialog, plan open", open);
        shot("plan-open", open);

        // The earlier slot entered ANNA as the user name, while the sets were played before that,
        // so the name is put back for History to look under.
        p().settings.gUserName = QStringLiteral("ESP_USER");
        std::unique_ptr<QDialog> history(makeHistoryWindow(p(), nullptr));
        auto* h = static_cast<HistoryWindow*>(history.get());
        // The window loads its records in the background; checked too early, it would lack the
        // texts that depend on them.
        QTRY_VERIFY(h->isLoaded());
        checkWidget("History", *h);
        shot("history", *h);
        if (auto* tabs = h->findChild<QTabWidget*>(QStringLiteral("historyTabs"))) {
            tabs->setCurrentIndex(1);
            shot("history-evidence", *h);
        }

        RelaxPrompt relax;
        for (const QString& line : RelaxPrompt::lines())
            check("relax prompt", line);
        shot("relax", relax);

        AboutWindow about;
        // Words drawn into a picture are out of reach of check, so the test compares which picture
        // is shown.
        QVERIFY2(about.shownPicture() != artwork().about, "the about picture is the English one");
        shot("about", about);
    }

    void commandLine() {
        const CommandLine help =
            parseCommandLine({QStringLiteral("esp"), QStringLiteral("--help")});
        // The options' own names and the environment's variables are not
        // words of the text.
        static const QRegularExpression option(QStringLiteral("(^|\\s)--?[\\w-]+"));
        // Takes out names in capitals of two characters or more, but not one followed by a dot or
        // hyphen: ESP_USER.dat stays whole for englishWords to drop as a file name.
        static const QRegularExpression variable(QStringLiteral("\\b[A-Z][A-Z0-9_]+\\b(?![.-])"));
        // The loop variable is a copy because remove changes the string in place.
        for (QString line : help.out.split(QLatin1Char('\n')))
            check("--help", line.remove(option).remove(variable));
        const CommandLine bad =
            parseCommandLine({QStringLiteral("esp"), QStringLiteral("--report")});
        // Just the first line of the error output is checked, with the option's own name taken
        // out.
        check("--report without files", bad.err.section(QLatin1Char('\n'), 0, 0).remove(option));
    }

    void noEnglishTextOfOurs() {
        // Guards against an empty success: a slot whose check fails returns early and leaves its
        // texts unread. It also means that this slot fails when run by itself, since the count is
        // then still 0.
        QVERIFY(checked_ > 100);
        QVERIFY2(faults_.isEmpty(),
                 qPrintable(QStringLiteral("%1 English texts:\n").arg(faults_.size()) +
                            faults_.join(QLatin1Char('\n'))));
    }
};

ESP_TEST_WIDGETS_MAIN(GermanTest)
#include "test_german.moc"
