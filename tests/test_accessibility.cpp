// SPDX-License-Identifier: GPL-3.0-or-later
// The accessibility tree of the stage windows, as a screen reader reads it:
// nothing of a target under the cover, the review's target and response,
// buttons that press like clicks, the Set Summary's table, the events sent
// for a new caption and an announcement, the relax prompt and the options
// window's symbols.
#include "core/mainwindow.h"
#include "domain/colours.h"
#include "doubles.h"
#include "testmain.h"
#include "ui/optionsdialog.h"
#include "ui/relaxprompt.h"
#include "ui/stageaccessible.h"
#include "ui/stagewidget.h"

#include <QAccessible>
#include <QCheckBox>
#include <QLabel>
#include <QTemporaryDir>

using namespace esp;
using namespace esp::test;

namespace {

// Every node under `root` as one line: role, name, state and place.
void walk(QAccessibleInterface* a, QStringList& out, int depth = 0) {
    const QAccessible::State s = a->state();
    out << QStringLiteral("%1%2 '%3'%4 %5,%6 %7x%8")
               .arg(QString(depth, QLatin1Char(' ')))
               .arg(int(a->role()))
               .arg(a->text(QAccessible::Name))
               .arg(s.invisible ? QStringLiteral(" invisible") : QString())
               .arg(a->rect().x())
               .arg(a->rect().y())
               .arg(a->rect().width())
               .arg(a->rect().height());
    for (int i = 0; i < a->childCount(); ++i)
        walk(a->child(i), out, depth + 1);
}

QStringList tree(QWidget* w) {
    QStringList out;
    walk(QAccessible::queryAccessibleInterface(w), out);
    return out;
}

// The first node of the role whose name starts with `name`.
QAccessibleInterface* find(QAccessibleInterface* a, QAccessible::Role role,
                           const QString& name = {}) {
    if (a->role() == role && a->text(QAccessible::Name).startsWith(name)) return a;
    for (int i = 0; i < a->childCount(); ++i)
        if (QAccessibleInterface* f = find(a->child(i), role, name)) return f;
    return nullptr;
}
QAccessibleInterface* find(QWidget* w, QAccessible::Role role, const QString& name = {}) {
    return find(QAccessible::queryAccessibleInterface(w), role, name);
}

// A covered Letters set of five with the colour keys and letter strips, on
// stage widgets as the program shows them.
struct Covered {
    QTemporaryDir dir;
    TestProgram t{dir.path()};
    StageWidget main{t.p().frmESP.stage};
    StageWidget cover{t.p().frmCover.stage};
    StageWidget score{t.p().frmScore.stage};
    explicit Covered(std::int16_t type = LETTERS) {
        t.start();
        Program& p = t.p();
        p.settings.gCoverOn = 1;
        p.settings.gColourOn = 1;
        p.settings.gMousebarsOn = 1;
        p.settings.gLetterRange = 3;
        p.settings.gSymbolMask = 0x7f; // symbols 8..12 not in play
        p.settings.gItemsIndex = 1;
        main.hideTarget = [&p] { return p.targetMustStayHidden(); };
        for (StageWidget* w : {&main, &cover, &score}) {
            w->resize(1280, 880);
            w->show();
        }
        SelectTest(p, type);
        follow();
    }
    Program& p() { return t.p(); }
    void follow() {
        for (StageWidget* w : {&main, &cover, &score})
            w->followModel();
    }
    void type(StageModel& s, const QString& keys) {
        typeKeys(s, keys);
        follow();
    }
    // The trees, less the captions (which count the items).
    QStringList trees(bool withCover = true) {
        QStringList all = tree(&main);
        if (withCover) all += tree(&cover);
        const QString caption = p().frmESP.stage.caption;
        const QString notice = QStringLiteral(" %1 '").arg(int(QAccessible::Notification));
        for (QString& line : all) {
            line.replace(caption, QStringLiteral("CAPTION"));
            // The announcement says the user's last guess, and only that.
            if (const qsizetype at = line.indexOf(notice); at >= 0) {
                const QString said = line.mid(at + notice.size());
                if (!said.startsWith(QStringLiteral("Taken: ")) &&
                    !said.startsWith(QStringLiteral("'")))
                    line += QStringLiteral(" SAYS MORE THAN A GUESS");
                line = line.left(at + notice.size());
            }
        }
        return all;
    }
    // Pixels of the item's colour painted where the item stands.
    int inkedItemPixels() {
        const QImage img = main.render(main.size());
        const QRect r = main.designTransform().mapRect(p().frmESP.Picture1.rect).toAlignedRect();
        int n = 0;
        for (int y = r.top(); y < r.bottom(); y += 3)
            for (int x = r.left(); x < r.right(); x += 3)
                if (img.rect().contains(x, y) && img.pixelColor(x, y) != QColor(Qt::white)) ++n;
        return n;
    }
};

} // namespace

class AccessibilityTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { installStageAccessibility(); }

    // While each item of the live pass waits for its response the trees say
    // the same whatever its target: nothing in them comes from it. Once
    // stored, the review names the target and the response read back.
    void noTargetBeforeItsResponse() {
        Covered c;
        Program& p = c.p();
        const QStringList first = c.trees();
        const QStringList firstMain = c.trees(false);
        QVERIFY(!first.join(QLatin1Char('\n')).contains(QStringLiteral("Target")));
        QSet<std::int32_t> targets;
        const QString keys[5] = {"a\r01\r", "07\rz\r", "m\r02\r", "n\r03\r", "q\r08\r"};
        for (int i = 1; i <= 5; ++i) {
            QCOMPARE(p.run.gItemNo, std::int16_t(i));
            targets << p.run.record(p.run.gSetNo, i).Target;
            QCOMPARE(c.trees(), first);
            // Even with the cover out of the way (it lost the focus).
            p.frmCover.stage.onDeactivate();
            c.follow();
            QCOMPARE(c.trees(false), firstMain);
            p.frmCover.stage.onActivate();
            c.follow();
            c.type(p.frmCover.stage, keys[i - 1]);
        }
        QVERIFY(targets.size() > 1); // the draws differed, the trees did not
        QVERIFY(!p.run.gNewTargets);
        const QString responses[5] = {"A", "Z", "M", "N", "Q"};
        const QString colours[5] = {"01 Black", "07 Yellow", "02 Brown", "03 Blue", "08 Grey"};
        for (int i = 1; i <= 5; ++i) {
            const ItemRecord& r = p.run.record(p.run.gSetNo, i);
            QAccessibleInterface* item = find(&c.main, QAccessible::Graphic, "Target: ");
            QVERIFY(item);
            QVERIFY(!item->state().invisible);
            QCOMPARE(item->text(QAccessible::Name), QStringLiteral("Target: %1, %2")
                                                        .arg(QChar(r.Target))
                                                        .arg(ColourName(r.TargetColour)));
            QVERIFY(find(&c.main, QAccessible::StaticText, responses[i - 1]));
            QVERIFY(find(&c.main, QAccessible::StaticText, colours[i - 1]));
            c.type(p.frmESP.stage, QStringLiteral(" "));
        }
        // The summary: a table of the five items and its foot.
        QAccessibleInterface* table = find(&c.score, QAccessible::Table);
        QVERIFY(table && !table->state().invisible);
        QAccessibleTableInterface* t = table->tableInterface();
        QVERIFY(t);
        QCOMPARE(t->columnCount(), 8);
        QCOMPARE(t->columnDescription(5), QStringLiteral("Letter Match"));
        QVERIFY(t->rowCount() >= 5 + 2);
        QCOMPARE(t->cellAt(0, 2)->text(QAccessible::Name), QStringLiteral("Black A"));
        QCOMPARE(t->rowDescription(5), QStringLiteral("Your Totals :"));
        QCOMPARE(t->cellAt(5, 5)->text(QAccessible::Name), p.frmScore.Totals[2].caption.trimmed());
        QCOMPARE(t->cellAt(-1, 7)->role(), QAccessible::ColumnHeader);
        QCOMPARE(t->cellAt(0, 7)->tableCellInterface()->columnHeaderCells().value(0),
                 t->cellAt(-1, 7));
    }

    // The tree shows what the pixels show: the item's image only when it is
    // painted, at the place it is painted.
    void itemIsInTheTreeWhereItIsPainted() {
        Covered c;
        // The window's drawing comes first; the item is the next image.
        QAccessibleInterface* item = QAccessible::queryAccessibleInterface(&c.main)->child(1);
        QCOMPARE(item->role(), QAccessible::Graphic);
        QVERIFY(item->state().invisible);
        QVERIFY(item->rect().isEmpty());
        QCOMPARE(c.inkedItemPixels(), 0);
        const Program& p = c.p();
        c.p().settings.gCoverOn = 0; // as if the set had begun uncovered
        c.follow();
        QVERIFY(c.inkedItemPixels() > 0);
        QVERIFY(!item->state().invisible);
        const QRect painted =
            c.main.designTransform().mapRect(p.frmESP.Picture1.rect).toAlignedRect();
        QCOMPARE(item->rect(), QRect(c.main.mapToGlobal(painted.topLeft()), painted.size()));
    }

    // A press on a button does what a click there does; a symbol not in play
    // is greyed over and cannot be pressed.
    void buttonsPressLikeClicks() {
        Covered letters;
        QAccessibleInterface* k = find(&letters.cover, QAccessible::Button, "K");
        QVERIFY(k && k->actionInterface());
        QCOMPARE(k->parent()->text(QAccessible::Name), QStringLiteral("Letters F to M"));
        k->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        QTRY_VERIFY(letters.p().run.gImageChosen);
        QCOMPARE(letters.p().run.gResponse >> 16, 11);
        find(&letters.cover, QAccessible::Button, "06 Red")
            ->actionInterface()
            ->doAction(QAccessibleActionInterface::pressAction());
        QTRY_COMPARE(letters.p().run.gItemNo, std::int16_t(2));
        QCOMPARE(letters.p().run.record(1, 1).Response, (11 << 16) + 6);

        Covered symbols(SYMBOLS);
        QAccessibleInterface* star = find(&symbols.cover, QAccessible::Button, "9 Star");
        QAccessibleInterface* heart = find(&symbols.cover, QAccessible::Button, "1 Heart");
        QVERIFY(star && heart);
        QVERIFY(star->state().disabled);
        QVERIFY(star->actionInterface()->actionNames().isEmpty());
        QVERIFY(!heart->state().disabled);
        QCOMPARE(heart->actionInterface()->actionNames(),
                 QStringList{QAccessibleActionInterface::pressAction()});
    }

    // What changes is told: the caption of the next item, each announcement
    // (a notification shown again), the table of a new summary.
    void changesSendTheEventsAScreenReaderSays() {
        Covered c;
        std::vector<std::pair<QAccessible::Event, QString>> sent;
        auto record = [&sent](QAccessibleEvent* e) {
            QAccessibleInterface* a = e->accessibleInterface();
            sent.emplace_back(e->type(), a ? a->text(QAccessible::Name) : QString());
        };
        c.cover.accessibleEvents = record;
        c.main.accessibleEvents = record;
        c.follow(); // the first look only takes note
        QVERIFY(sent.empty());
        auto saw = [&sent](QAccessible::Event type, const QString& name) {
            for (const auto& [t, n] : sent)
                if (t == type && n == name) return true;
            return false;
        };
        c.type(c.p().frmCover.stage, QStringLiteral("k\r"));
        QVERIFY(saw(QAccessible::ObjectShow, QStringLiteral("Taken: K")));
        QVERIFY(saw(QAccessible::NameChanged, QStringLiteral("Taken: K")));
        c.type(c.p().frmCover.stage, QStringLiteral("q\r"));
        QVERIFY(saw(QAccessible::NameChanged, QStringLiteral("Refused")));
        sent.clear();
        c.type(c.p().frmCover.stage, QStringLiteral("01\r"));
        QVERIFY(saw(QAccessible::NameChanged, c.p().frmCover.stage.caption));
        QVERIFY(c.p().frmCover.stage.caption.contains(QStringLiteral("[ Item 2 of")));
        // Nothing changed, nothing sent.
        sent.clear();
        c.follow();
        QVERIFY(sent.empty());
    }

    void relaxPromptIsADialogWithItsText() {
        RelaxPrompt r;
        QAccessibleInterface* a = QAccessible::queryAccessibleInterface(&r);
        QCOMPARE(a->role(), QAccessible::Dialog);
        QCOMPARE(a->childCount(), 1);
        QCOMPARE(a->child(0)->role(), QAccessible::StaticText);
        const QString text = a->child(0)->text(QAccessible::Name);
        QVERIFY(text.startsWith(QStringLiteral("Ok. You've set your options")));
        QVERIFY(text.endsWith(QStringLiteral("press any key, or click any mouse button.")));
    }

    void optionsSymbolsAreNamedBySymbol() {
        QTemporaryDir dir;
        TestProgram t(dir.path());
        t.start();
        OptionsDialog d(t.p());
        QCOMPARE(d.SymbolsCheck[0]->accessibleName(), QStringLiteral("1 Heart"));
        QCOMPARE(d.SymbolsCheck[11]->accessibleName(), QStringLiteral("12 Cross"));
        QCOMPARE(d.Image[1]->accessibleName(),
                 QStringLiteral("5 Circle, 6 Triangle, 7 Square, 8 Line"));
        QVERIFY(!d.Image4->accessibleName().isEmpty());
    }
};

ESP_TEST_WIDGETS_MAIN(AccessibilityTest)
#include "test_accessibility.moc"
