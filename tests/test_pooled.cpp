// Participants pooled: hits and items added per test, category and chance,
// the exact binomial p of the sum, and Stouffer's Z over their z.
#include "core/state.h"
#include "doubles.h"
#include "results/pooled.h"
#include "results/recordfile.h"
#include "results/scoring.h"
#include "testmain.h"
#include "ui/historywindow.h"
#include "ui/participantsbox.h"

#include <QTableWidget>

#include <QTemporaryDir>
#include <cmath>

using namespace esp;

namespace {

// A record file of one Letters [A-E] set of `items` items, `hits` of them
// letter hits, none a colour hit.
QString writeParticipant(const QTemporaryDir& dir, const QString& name, int items, int hits) {
    QStringList lines{recordHeaderLine()};
    for (int i = 1; i <= items; ++i) {
        const bool hit = i <= hits;
        lines << QStringLiteral("%1,Tuesday,3/12/96,2:05:33 PM,LETTERS,[A-E],Yes,No,Yes,None,%2,"
                                "Red,D,,Blue,%3,, , ,%4, , ,")
                     .arg(name, strForm(i), hit ? "D" : "A", hit ? "+" : " ");
    }
    const QString path = dir.filePath(name + ".dat");
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly)) return {};
    f.write((lines.join("\r\n") + "\r\n").toUtf8());
    return path;
}

const PooledRow* find(const std::vector<PooledRow>& rows, int category) {
    for (const auto& r : rows)
        if (r.testType == LETTERS && r.category == category) return &r;
    return nullptr;
}

} // namespace

class PooledTest : public QObject {
    Q_OBJECT
private slots:
    // 5 of 10 and 1 of 10 at 1 in 5: z = +3 / sqrt(1.6) and -1 / sqrt(1.6),
    // so Stouffer's Z = 2 / sqrt(3.2); pooled, 6 hits in 20.
    void twoParticipantsPoolTheirHitsAndTheirZ() {
        QTemporaryDir dir;
        const std::vector<Participant> people{readParticipant(writeParticipant(dir, "ANNA", 10, 5)),
                                              readParticipant(writeParticipant(dir, "BEN", 10, 1))};
        QCOMPARE(people[0].name, QString("ANNA"));
        QCOMPARE(people[0].history.badLines, 0L);
        const std::vector<PooledRow> pooled = poolParticipants(people);
        const PooledRow* letters = find(pooled, LetterMatch);
        QVERIFY(letters);
        QCOMPARE(letters->participants, 2);
        QCOMPARE(letters->items, 20L);
        QCOMPARE(letters->hits, 6L);
        QCOMPARE(letters->range, 5);
        QVERIFY(std::fabs(letters->stoufferZ() - 2.0 / std::sqrt(3.2)) < 1e-9);
        QVERIFY(std::fabs(letters->stoufferP() - std::erfc(2.0 / std::sqrt(3.2) / std::sqrt(2.0))) <
                1e-12);
        QCOMPARE(letters->pValue(), binomialTwoTailed(6, 20, 0.2));
        const PooledRow* colour = find(pooled, ColourMatch);
        QVERIFY(colour);
        QCOMPARE(colour->hits, 0L);
        QCOMPARE(colour->items, 20L);
    }

    // The History window: the user's own file and an added one, a row per
    // participant and category, then the pooled rows; the same file twice
    // counts once.
    void participantsAddedBeforeTheReadEndsJoinWhenItDoes() {
        QTemporaryDir dir;
        writeParticipant(dir, "ESP_USER", 10, 5);
        const QString ben = writeParticipant(dir, "BEN", 10, 1);
        test::TestProgram t;
        t.p().resultFolder = dir.path() + '/';
        HistoryWindow w(t.p());
        w.addParticipants({ben});
        QTRY_VERIFY(w.isLoaded());
        QCOMPARE(int(w.participantsBox()->participants().size()), 2);
        QVERIFY(!w.participantsBox()->isHidden());
    }

    void theHistoryWindowShowsParticipantsAndThePool() {
        QTemporaryDir dir;
        writeParticipant(dir, "ESP_USER", 10, 5);
        const QString ben = writeParticipant(dir, "BEN", 10, 1);
        test::TestProgram t;
        t.p().resultFolder = dir.path() + '/';
        HistoryWindow w(t.p());
        QTRY_VERIFY(w.isLoaded()); // the record file is read on a worker
        QVERIFY(w.participantsBox()->isHidden());
        w.addParticipants({ben, ben});
        QVERIFY(!w.participantsBox()->isHidden());
        QCOMPARE(int(w.participantsBox()->participants().size()), 2);
        auto* table = w.findChild<QTableWidget*>("participantsTable");
        QVERIFY(table);
        QCOMPARE(table->rowCount(), 2 + 2 + 2); // letter and colour for each, then pooled
        QCOMPARE(table->item(0, 0)->text(), QString("ESP_USER"));
        QCOMPARE(table->item(2, 0)->text(), QString("BEN"));
        QCOMPARE(table->item(4, 0)->text(), QString("Pooled (2)"));
        QCOMPARE(table->item(4, 5)->text(), QString("6"));
        QCOMPARE(table->item(4, 6)->text(), QString("Z %1").arg(2.0 / std::sqrt(3.2), 0, 'f', 2));
        QCOMPARE(table->item(4, 7)->text(), probabilityText(binomialTwoTailed(6, 20, 0.2)));
    }

    // A participant with no sets of a test adds nothing to its rows, and a
    // file that cannot be read adds no participant's z.
    void onlyParticipantsWithItemsCount() {
        QTemporaryDir dir;
        const std::vector<Participant> people{readParticipant(writeParticipant(dir, "ANNA", 10, 5)),
                                              readParticipant(dir.filePath("NOBODY.dat"))};
        QVERIFY(!people[1].history.fileFound);
        const std::vector<PooledRow> pooled = poolParticipants(people);
        const PooledRow* letters = find(pooled, LetterMatch);
        QVERIFY(letters);
        QCOMPARE(letters->participants, 1);
        QVERIFY(std::fabs(letters->stoufferZ() - people[0].history.rows[0].z()) < 1e-12 ||
                std::fabs(letters->stoufferZ() - people[0].history.rows[1].z()) < 1e-12);
    }
};

ESP_TEST_MAIN(PooledTest)
#include "test_pooled.moc"
