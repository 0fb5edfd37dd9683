// SPDX-License-Identifier: GPL-3.0-or-later
// The descriptions of the trials file's and the report's columns (their JSON
// sidecars) kept in step with what is written: every column written is
// described, in order, nothing described is gone, every value written fits
// its column's format and levels, and an export from a record file leaves
// empty just the columns it says it does.
#include "platform/fileio.h"
#include "results/columns.h"
#include "results/figurescsv.h"
#include "results/trials.h"
#include "testmain.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QTemporaryDir>

using namespace esp;

namespace {

const QString kGolden = QStringLiteral(ESP_TEST_DATA "/golden/");

QStringList namesOf(const std::vector<ColumnDescription>& columns) {
    QStringList names;
    for (const ColumnDescription& d : columns)
        names << d.name;
    return names;
}

const ColumnDescription* find(const std::vector<ColumnDescription>& columns, const QString& name) {
    for (const ColumnDescription& d : columns)
        if (d.name == name) return &d;
    return nullptr;
}

// The lines of a CSV the program wrote (no field of ours holds a comma).
QList<QStringList> csvRows(const QByteArray& text) {
    QList<QStringList> rows;
    for (const QByteArray& line : text.split('\n'))
        if (!line.trimmed().isEmpty()) rows << QString::fromUtf8(line.trimmed()).split(',');
    return rows;
}

// What a cell may hold under its column's description.
QString misfit(const ColumnDescription& d, const QString& cell) {
    if (cell.isEmpty()) return {};
    bool ok = true;
    if (d.format == QLatin1String("integer"))
        cell.toLongLong(&ok);
    else if (d.format == QLatin1String("number"))
        cell.toDouble(&ok);
    else if (d.format == QLatin1String("datetime"))
        ok = QDateTime::fromString(cell, Qt::ISODate).isValid();
    if (!ok) return QStringLiteral("'%1' is not a %2").arg(cell, d.format);
    if (!d.levels.empty() && std::none_of(d.levels.begin(), d.levels.end(),
                                          [&](const ColumnLevel& l) { return l.value == cell; }))
        return QStringLiteral("'%1' is not one of its levels").arg(cell);
    return {};
}

// The top-level names of a sidecar, in the order written.
QStringList sidecarOrder(const QString& sidecar) {
    static const QRegularExpression key(QStringLiteral("^  \"([^\"]+)\": \\{"),
                                        QRegularExpression::MultilineOption);
    QStringList names;
    for (auto it = key.globalMatch(sidecar); it.hasNext();)
        names << it.next().captured(1);
    return names;
}

} // namespace

class ColumnsTest : public QObject {
    Q_OBJECT
private slots:
    // Each table as written against its descriptions: a column added to the
    // writer without its description, or one dropped from it, fails here.
    void everyColumnWrittenIsDescribed_data() {
        QTest::addColumn<QString>("header");
        QTest::addColumn<bool>("trials");
        QTest::newRow("trials file") << trialsHeaderLine() << true;
        QTest::newRow("report") << figuresCsv({}).trimmed() << false;
    }
    void everyColumnWrittenIsDescribed() {
        QFETCH(QString, header);
        QFETCH(bool, trials);
        const auto& known = trials ? trialsColumns() : reportColumns();
        const QStringList written = header.split(QLatin1Char(','));
        for (const QString& name : written) {
            const ColumnDescription* d = find(known, name);
            QVERIFY2(d, qPrintable(QStringLiteral("column %1 has no description").arg(name)));
            QVERIFY2(!d->longName.isEmpty() && !d->description.isEmpty(), qPrintable(name));
            QVERIFY2(QStringList({"string", "integer", "number", "datetime"}).contains(d->format),
                     qPrintable(name + QStringLiteral(": format ") + d->format));
        }
        QCOMPARE(namesOf(known), written); // nothing stale, in the order written
        const QString sidecar = trials ? columnsSidecar(written, known) : reportSidecar();
        QJsonParseError error;
        const QJsonDocument doc = QJsonDocument::fromJson(sidecar.toUtf8(), &error);
        QVERIFY2(error.error == QJsonParseError::NoError, qPrintable(error.errorString()));
        QCOMPARE(sidecarOrder(sidecar), written);
        QCOMPARE(doc.object().value(written.first()).toObject().value("LongName").toString(),
                 known.front().longName);
    }

    // The values the program wrote in the checked-in run fit their columns.
    void writtenValuesFitTheirDescriptions_data() {
        QTest::addColumn<QString>("file");
        QTest::addColumn<bool>("trials");
        for (const char* name :
             {"ESP_USER-trials.csv", "ALICE-trials.csv", "export-ALICE-trials.csv"})
            QTest::newRow(name) << kGolden + QLatin1String(name) << true;
        QTest::newRow("report") << kGolden + "report-both.txt" << false;
    }
    void writtenValuesFitTheirDescriptions() {
        QFETCH(QString, file);
        QFETCH(bool, trials);
        QByteArray text = readFile(file, 1 << 24).value_or(QByteArray());
        QVERIFY(!text.isEmpty());
        if (!trials) { // the report's copy holds the CSV between its stdout and stderr marks
            const qsizetype from = text.indexOf("--- stdout\n") + 11;
            text = text.mid(from, text.indexOf("--- stderr") - from);
        }
        const QList<QStringList> rows = csvRows(text);
        QVERIFY(rows.size() > 2);
        const auto& known = trials ? trialsColumns() : reportColumns();
        for (qsizetype r = 1; r < rows.size(); ++r) {
            QCOMPARE(rows[r].size(), rows[0].size());
            for (qsizetype c = 0; c < rows[r].size(); ++c) {
                const ColumnDescription* d = find(known, rows[0][c]);
                QVERIFY(d);
                const QString fault = misfit(*d, rows[r][c]);
                QVERIFY2(fault.isEmpty(),
                         qPrintable(QStringLiteral("row %1, %2: %3").arg(r).arg(d->name, fault)));
            }
        }
    }

    // A record file rebuilt into trials rows leaves empty exactly the columns
    // --export-trials names; the fixture has sets of every kind.
    void exportLeavesEmptyWhatItSays() {
        int bad = 0;
        const auto rows = trialRowsFromRecord(*readFile(kGolden + "ESP_USER.dat", 1 << 24), &bad);
        QVERIFY(rows && !rows->isEmpty());
        const QStringList header = trialsHeaderLine().split(',');
        QStringList alwaysEmpty = header;
        for (const QString& row : *rows) {
            const QStringList cells = row.split(',');
            QCOMPARE(cells.size(), header.size());
            for (qsizetype c = 0; c < cells.size(); ++c)
                if (!cells[c].isEmpty()) alwaysEmpty.removeAll(header[c]);
        }
        QCOMPARE(alwaysEmpty, columnsNotInRecordFile());
    }

    // The sidecar beside a trials file describes the file's own header (an
    // older file without the mode column too), is written once and never
    // replaced, and names a column it does not know as such.
    void sidecarFollowsTheFilesHeader() {
        QTemporaryDir dir;
        const QString trials = dir.filePath("ANN-trials.csv");
        QCOMPARE(trialsSidecarPath(trials), dir.filePath("ANN-trials.json"));
        QString error;
        QVERIFY(!WriteTrialsSidecar(trials, &error)); // no trials file yet
        QVERIFY(!QFile::exists(trialsSidecarPath(trials)));
        QStringList old = trialsHeaderLine().split(',');
        old.removeLast();
        old << "shoe_size";
        QVERIFY(appendLines(trials, {old.join(',')}).ok);
        QVERIFY2(WriteTrialsSidecar(trials, &error), qPrintable(error));
        const QString sidecar = QString::fromUtf8(*readFile(trialsSidecarPath(trials), 1 << 20));
        QCOMPARE(sidecarOrder(sidecar), old);
        QVERIFY(sidecar.contains("\"shoe_size\": {\r\n    \"LongName\": \"shoe_size\",\r\n    "
                                 "\"Description\": \"Not described by this version"));
        QVERIFY(writeLines(trials, {trialsHeaderLine()}).ok);
        QVERIFY(WriteTrialsSidecar(trials, &error));
        QCOMPARE(QString::fromUtf8(*readFile(trialsSidecarPath(trials), 1 << 20)), sidecar);
    }
};

ESP_TEST_GUILESS_MAIN(ColumnsTest)
#include "test_columns.moc"
