// SPDX-License-Identifier: GPL-3.0-or-later
// The plan dialog: it declares what is typed into it, once, then shows the
// sealed plan with nothing left to edit.
#include "sealrun.h"
#include "testmain.h"
#include "ui/plandialog.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>

using namespace esp;
using namespace esp::test;

namespace {

int lineOf(const QStringList& log, const QString& start, int from = 0) {
    for (int i = from; i < log.size(); ++i)
        if (log[i].startsWith(start)) return i;
    return -1;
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
            PlanDialog d(t.p());
            d.findChild<QSpinBox*>("planSets")->setValue(40);
            d.findChild<QLineEdit*>("planAbove")->setText("20");
            d.findChild<QLineEdit*>("planBelow")->setText("2"); // not below 1
            d.findChild<QSpinBox*>("planEvery")->setValue(4);
            QPushButton* declare = nullptr;
            for (auto* b : d.findChildren<QPushButton*>())
                if (b->text() == "&Declare") declare = b;
            QVERIFY(declare);
            declare->click();
            QVERIFY(!d.findChild<QLabel*>("planProblem")->text().isEmpty());
            QCOMPARE(lineOf(logLines(t.p()), "plan "), -1);
            d.findChild<QLineEdit*>("planBelow")->setText("1/20");
            declare->click();
            QCOMPARE(d.result(), int(QDialog::Accepted));
        }
        const QStringList log = logLines(t.p());
        const int at = lineOf(log, "plan ");
        QVERIFY(at > 0);
        QVERIFY2(log[at].contains(" test=LETTERS range=A-E items=3 sets=40 stop_above=20 "
                                  "stop_below=0.05 every=4 "),
                 qPrintable(log[at]));
        PlanDialog again(t.p());
        QCOMPARE(again.findChild<QSpinBox*>("planSets")->value(), 40);
        QVERIFY(!again.findChild<QSpinBox*>("planSets")->isEnabled());
        QCOMPARE(again.findChild<QLineEdit*>("planAbove")->text(), QString("20"));
    }
};

ESP_TEST_WIDGETS_MAIN(PlanDialogTest)
#include "test_plandialog.moc"
