// SPDX-License-Identifier: GPL-3.0-or-later
// The plan dialog: it declares what is typed into it, once, says so once,
// then shows the sealed plan with nothing left to edit; before that it shows
// the plan's operating figures as the values change and refuses a plan
// below the floors with the reason; its texts fit at 100 to 200 %.
#include "core/plandeclare.h"
#include "sealrun.h"
#include "testmain.h"
#include "ui/plandialog.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTemporaryDir>

using namespace esp;
using namespace esp::test;

namespace {

// Drives the plan dialog through its named child widgets and checks the outcome in three places:
// the dialog's own labels and result, the lines of the sealed log, and the messages recorded by
// the test program. Each test builds a fresh program in its own temporary folder and applies the
// covered settings before it opens a dialog, since the dialog takes the test, range and items from
// them. A refused plan must leave no "plan " line, so the log search returning -1 is as much a
// result as a found line. The last test measures widgets instead, over font sizes and both states
// of the dialog.
int lineOf(const QStringList& log, const QString& start, int from = 0) {
    for (int i = from; i < log.size(); ++i)
        if (log[i].startsWith(start)) return i;
    return -1;
}

QPushButton* declareButton(PlanDialog& d) {
    // The match is on the raw button text, mnemonic ampersand included, so renaming the button or
    // moving its shortcut makes this return null.
    for (auto* b : d.findChildren<QPushButton*>())
        if (b->text() == "&Declare") return b;
    return nullptr;
}

int declaredMessages(const TestProgram& t) {
    int n = 0;
    // The comparison adds 1 for a matching title and 0 otherwise.
    for (const auto& m : t.dialogs.messages)
        n += m.title == QLatin1String("The plan is declared");
    return n;
}

// The label is found by object name and dereferenced at once, so it must exist in the dialog.
QString text(PlanDialog& d, const char* label) {
    return d.findChild<QLabel*>(label)->text();
}

} // namespace

class PlanDialogTest : public QObject {
    Q_OBJECT
private slots:
    void dialogDeclaresOnce() {
        QTemporaryDir dir;
        TestProgram t(dir.path());
        t.start();
        coveredSettings(t.p());
        {
            // This dialog is gone before the second one is built, so what the second shows cannot
            // come from these widgets.
            PlanDialog d(t.p());
            d.findChild<QSpinBox*>("planSets")->setValue(40);
            d.findChild<QLineEdit*>("planAbove")->setText("20");
            d.findChild<QLineEdit*>("planBelow")->setText("2"); // not below 1
            d.findChild<QSpinBox*>("planEvery")->setValue(4);
            QPushButton* declare = declareButton(d);
            QVERIFY(declare);
            declare->click();
            QVERIFY(!d.findChild<QLabel*>("planProblem")->text().isEmpty());
            // The refused click must not have reached the log; the same dialog is then corrected
            // and used again.
            QCOMPARE(lineOf(logLines(t.p()), "plan "), -1);
            d.findChild<QLineEdit*>("planBelow")->setText("1/20");
            declare->click();
            QCOMPARE(d.result(), int(QDialog::Accepted));
        }
        const QStringList log = logLines(t.p());
        const int at = lineOf(log, "plan ");
        QVERIFY(at > 0);
        // The fraction typed as 1/20 is sealed as the decimal 0.05, while range and items come
        // from the settings.
        QVERIFY2(log[at].contains(" test=LETTERS range=A-E items=3 sets=40 stop_above=20 "
                                  "stop_below=0.05 every=4 "),
                 qPrintable(log[at]));
        PlanDialog again(t.p());
        QCOMPARE(again.findChild<QSpinBox*>("planSets")->value(), 40);
        QVERIFY(!again.findChild<QSpinBox*>("planSets")->isEnabled());
        QCOMPARE(again.findChild<QLineEdit*>("planAbove")->text(), QString("20"));
        QCOMPARE(declaredMessages(t), 1); // said once, when it was declared
        QVERIFY2(t.dialogs.messages.back().text.contains("false-positive rate"),
                 qPrintable(t.dialogs.messages.back().text));
        QVERIFY(!declareButton(again)->isEnabled());
    }

    // The dialog names what it takes from the settings, and its figures
    // follow the values a moment after they change; a plan below the floors
    // gets its figures, the reason beside them, and is not declared.
    void figuresFollowTheValuesAndTheFloorsRefuse() {
        QTemporaryDir dir;
        TestProgram t(dir.path());
        t.start();
        coveredSettings(t.p());
        PlanDialog d(t.p());
        QVERIFY2(text(d, "planTakes").startsWith("Letters [A-E], 3 items a set"),
                 qPrintable(text(d, "planTakes")));
        // Read without waiting: the figures must be there as soon as the dialog is built. The text
        // is kept to detect the later change.
        const QString first = text(d, "planFigures");
        QVERIFY2(first.contains("false-positive rate") && first.contains("10000 simulated runs"),
                 qPrintable(first));
        QVERIFY(text(d, "planProblem").isEmpty());
        d.findChild<QComboBox*>("planPrior")->setCurrentIndex(1); // small effects
        // The recalculation is delayed, so this polls while events are processed; a plain check
        // could still see the old text.
        QTRY_VERIFY(text(d, "planFigures") != first);
        d.findChild<QLineEdit*>("planAbove")->setText("3");
        QTRY_VERIFY2(text(d, "planProblem").contains("at least 10"),
                     qPrintable(text(d, "planProblem")));
        QVERIFY(text(d, "planFigures").contains("false-positive rate"));
        declareButton(d)->click();
        QVERIFY(text(d, "planProblem").contains("at least 10"));
        // A QDialog's result starts as Rejected, so this shows that the click did not accept it.
        QCOMPARE(d.result(), int(QDialog::Rejected));
        QCOMPARE(lineOf(logLines(t.p()), "plan "), -1);
        QCOMPARE(declaredMessages(t), 0);
        d.findChild<QLineEdit*>("planAbove")->setText("10");
        // The upper point is now acceptable, which leaves the first look as the value to refuse.
        // The click must give the reason at once, with no polling.
        d.findChild<QSpinBox*>("planFirstLook")->setValue(5);
        declareButton(d)->click();
        QVERIFY2(text(d, "planProblem").contains("at least 10 sets"),
                 qPrintable(text(d, "planProblem")));
        // Exactly 10 is accepted: the floor itself is allowed.
        d.findChild<QSpinBox*>("planFirstLook")->setValue(10);
        declareButton(d)->click();
        QCOMPARE(d.result(), int(QDialog::Accepted));
        // Index 1 is the line right after the log's first. The prior chosen by index 1 in the
        // combo box is sealed as small, with scale 0.05.
        QVERIFY(logLines(t.p())[1].contains(" first_look=10 prior=small prior_scale=0.05 "));
    }

    // Every text of the dialog keeps its whole width at 100, 150 and 200 %
    // of the font: combo boxes, labels and fields are as wide as their text.
    void textsFit_data() {
        QTest::addColumn<double>("scale");
        QTest::addColumn<bool>("sealed");
        // Three scales by two states give six rows, named like "150 %, sealed".
        for (const double s : {1.0, 1.5, 2.0})
            for (const bool sealed : {false, true})
                QTest::addRow("%d %%%s", int(s * 100), sealed ? ", sealed" : "") << s << sealed;
    }
    void textsFit() {
        QFETCH(double, scale);
        QFETCH(bool, sealed);
        // The font belongs to the whole application, so it is kept to be put back; otherwise the
        // next row would scale an already enlarged font.
        const QFont before = QApplication::font();
        QFont big = before;
        big.setPointSizeF(before.pointSizeF() * scale);
        QApplication::setFont(big);
        QTemporaryDir dir;
        TestProgram t(dir.path());
        t.start();
        coveredSettings(t.p());
        // Declared before the dialog is built, so that it opens on the sealed plan.
        if (sealed) {
            PlanRequest r;
            r.testType = LETTERS;
            r.sets = 100;
            r.stopAbove = "10";
            r.stopBelow = "1/10";
            r.every = 10;
            QCOMPARE(declarePlan(t.p().sealContext(), r), QString());
        }
        PlanDialog d(t.p());
        d.show();
        // Widths mean something only once the window is shown and laid out.
        QVERIFY(QTest::qWaitForWindowExposed(&d));
        QStringList cut;
        for (QComboBox* c : d.findChildren<QComboBox*>()) {
            QStyleOptionComboBox opt;
            opt.initFrom(c);
            // The room is the edit field alone, without the frame and the arrow, which is narrower
            // than the combo box.
            const int room =
                c->style()
                    ->subControlRect(QStyle::CC_ComboBox, &opt, QStyle::SC_ComboBoxEditField, c)
                    .width();
            // Goes through the whole list, since an entry not currently selected may be the
            // widest.
            for (int i = 0; i < c->count(); ++i)
                if (c->fontMetrics().horizontalAdvance(c->itemText(i)) > room)
                    cut << c->objectName() + ": " + c->itemText(i);
        }
        for (QWidget* w : d.findChildren<QWidget*>())
            if (w->isVisible() && w->width() < w->minimumSizeHint().width())
                cut << w->metaObject()->className() + QStringLiteral(" ") + w->objectName();
        for (QLabel* l : d.findChildren<QLabel*>())
            if (!l->wordWrap() && l->isVisible() &&
                l->fontMetrics().horizontalAdvance(QString(l->text()).remove('&')) >
                    l->contentsRect().width())
                cut << "label " + l->text();
        // Restored ahead of the check, because a failing QVERIFY2 returns from the function at
        // once.
        QApplication::setFont(before);
        QVERIFY2(cut.isEmpty(), qPrintable(cut.join('\n')));
    }
};

// The widgets and the application font used here need a QApplication.
ESP_TEST_WIDGETS_MAIN(PlanDialogTest)
#include "test_plandialog.moc"
