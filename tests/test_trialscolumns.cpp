// SPDX-License-Identifier: GPL-3.0-or-later
// Rows appended to a trials file begun by another version of the program go
// under that file's own header, by column name: a file from before the mode
// column, a current one, one with a later column after the mode, and one a
// spreadsheet saved again all keep every cell under its name.
#include "platform/fileio.h"
#include "results/logformat.h"
#include "results/recordfile.h"
#include "results/scoring.h"
#include "results/sealedlog.h"
#include "results/trials.h"
#include "setfixture.h"
#include "settings/settings.h"
#include "testmain.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTimeZone>

using namespace esp;
using namespace esp::test;

namespace {

// A scored Letters set of three items, as the summary hands it over.
struct LettersSet {
    Settings settings;
    RunState run;
    ScoreOutputs score;
    RecordTexts texts;
    SealState seal;
    LettersSet() {
        settings.gUserName = QStringLiteral("ALICE");
        settings.gLetterRange = 0;
        loadSet(run, LETTERS,
                {{'A', 1, answer(1, 1)}, {'C', 2, answer(2, 5)}, {'E', 3, answer(5, 3)}},
                QDateTime(QDate(2024, 5, 6), QTime(10, 0), QTimeZone::utc()));
        seal.setId = QStringLiteral("20240506T100000Z-01020304");
        seal.mode = GuessMode::Precognition;
        for (int i = 1; i <= 3; ++i) {
            seal.rtMs[i] = 1000 * i;
            seal.imageGiven[i] = true;
        }
    }
    SetResults results() { return {settings, run, score, texts}; }
};

// The rows as this program's columns hold them, by name.
QList<QMap<QString, QString>> rowsByName(const QStringList& rows) {
    const QStringList names = trialsHeaderLine().split(QLatin1Char(','));
    QList<QMap<QString, QString>> out;
    for (const QString& row : rows) {
        const QStringList cells = row.split(QLatin1Char(','));
        QMap<QString, QString> byName;
        for (int c = 0; c < names.size(); ++c)
            byName[names[c]] = cells.value(c);
        out << byName;
    }
    return out;
}

QString unquoted(QString name) {
    return name.remove(QLatin1Char('"')).remove(QStringLiteral("\xEF\xBB\xBF"));
}

} // namespace

class TrialsColumnsTest : public QObject {
    Q_OBJECT
private slots:
    void appendedRowsLineUpWithTheFilesHeader_data() {
        QTest::addColumn<QString>("header");
        const QString current = trialsHeaderLine();
        QTest::newRow("current") << current;
        QTest::newRow("before the mode column") << current.left(current.lastIndexOf(','));
        QTest::newRow("a later column after the mode") << current + ",session_note";
        QStringList quoted;
        for (const QString& name : current.split(','))
            quoted << '"' + name + '"';
        QTest::newRow("saved by a spreadsheet: quoted, a column between, a BOM")
            << "\xEF\xBB\xBF" + quoted.mid(0, 4).join(',') + ",\"room\"," + quoted.mid(4).join(',');
    }
    void appendedRowsLineUpWithTheFilesHeader() {
        QFETCH(QString, header);
        QTemporaryDir dir;
        const QString folder = dir.path() + '/';
        LettersSet set;
        const QString path = trialsFilePath(folder, set.settings.gUserName);
        const QString earlier = "ALICE,dat-2" + QString(",").repeated(header.count(',') - 1);
        QVERIFY(appendLines(path, {header, earlier}).ok);

        QString failed;
        QVERIFY(WriteTrialsFile(set.results(), set.seal, folder, &failed));
        QCOMPARE(failed, QString());
        const QStringList lines = splitLogText(*readFile(path, 1 << 20), nullptr);
        QCOMPARE(lines.size(), 2 + 3);
        QCOMPARE(lines.mid(0, 2), QStringList({header, earlier})); // what was there stays
        const QStringList names = header.split(',');
        const auto want = rowsByName(trialRows(set.results(), set.seal));
        for (int i = 0; i < 3; ++i) {
            const QStringList cells = lines[2 + i].split(',');
            QCOMPARE(cells.size(), names.size());
            for (int c = 0; c < names.size(); ++c)
                QCOMPARE(cells[c], want[i].value(unquoted(names[c])));
        }
    }

    // A first line that names none of the columns is not a trials file:
    // nothing goes under it, and the write says it failed.
    void aFileOfOtherColumnsIsLeftAsItIs() {
        QTemporaryDir dir;
        const QString folder = dir.path() + '/';
        LettersSet set;
        const QString path = trialsFilePath(folder, set.settings.gUserName);
        QVERIFY(appendLines(path, {"name,score", "ALICE,7"}).ok);
        const QByteArray before = *readFile(path, 1 << 20);
        QString failed;
        QVERIFY(!WriteTrialsFile(set.results(), set.seal, folder, &failed));
        QCOMPARE(failed, path);
        QCOMPARE(*readFile(path, 1 << 20), before);
    }

    // A new file gets this program's header and rows as they are.
    void aNewFileGetsTheCurrentColumns() {
        QTemporaryDir dir;
        const QString folder = dir.path() + '/';
        LettersSet set;
        QVERIFY(WriteTrialsFile(set.results(), set.seal, folder, nullptr));
        const QStringList lines = splitLogText(
            *readFile(trialsFilePath(folder, set.settings.gUserName), 1 << 20), nullptr);
        QCOMPARE(lines, QStringList{trialsHeaderLine()} + trialRows(set.results(), set.seal));
    }
};

ESP_TEST_GUILESS_MAIN(TrialsColumnsTest)
#include "test_trialscolumns.moc"
