// SPDX-License-Identifier: GPL-3.0-or-later
// The line reader every reader of the log and the record file goes through
// reads in large blocks: each line comes out whole and at its place however
// the blocks fall (a line across a block's end, a line too long to keep
// across several blocks, CR LF, a lost LF, a last line cut off), and a
// reading goes on from where the last one stopped. The log's hash is
// SHA-256, the same bytes as before it came from libcrypto.
#include "platform/sha256.h"
#include "results/logformat.h"
#include "results/logreader.h"
#include "testmain.h"

#include <QBuffer>
#include <QCryptographicHash>

using namespace esp;

namespace {

// What the reader should hand out for `content`, line by line: the rules
// of logreader.h written the plain way.
std::vector<FileLine> expectedLines(const QByteArray& content) {
    std::vector<FileLine> out;
    qsizetype start = 0;
    while (start < content.size()) {
        const qsizetype nl = content.indexOf('\n', start);
        const qsizetype end = nl < 0 ? content.size() : nl;
        FileLine l;
        l.number = int(out.size()) + 1;
        l.start = start;
        l.ended = nl >= 0;
        l.tooLong = end - start > LineReader::kMaxLineBytes;
        if (!l.tooLong) {
            l.bytes = content.mid(start, end - start);
            if (l.bytes.endsWith('\r')) l.bytes.chop(1);
        }
        out.push_back(l);
        start = end + 1;
    }
    return out;
}

QByteArray filler(qsizetype n, char c = 'x') {
    return QByteArray(n, c);
}

void compareLines(LineReader& reader, const std::vector<FileLine>& want, std::size_t from = 0) {
    FileLine got;
    for (std::size_t i = from; i < want.size(); ++i) {
        QVERIFY2(reader.next(got), qPrintable(QStringLiteral("line %1 missing").arg(i + 1)));
        QCOMPARE(got.number, want[i].number);
        QCOMPARE(got.start, want[i].start);
        QCOMPARE(got.ended, want[i].ended);
        QCOMPARE(got.tooLong, want[i].tooLong);
        QCOMPARE(got.bytes, want[i].bytes);
        const qint64 next = i + 1 < want.size() ? want[i + 1].start : -1;
        if (next >= 0) QCOMPARE(reader.pos(), next);
    }
    QVERIFY(!reader.next(got));
    QVERIFY(!reader.failed());
}

} // namespace

class TestLogReader : public QObject {
    Q_OBJECT
private slots:
    void linesWhereverTheBlocksFall_data() {
        QTest::addColumn<QByteArray>("content");
        const qsizetype block = 256 * 1024, longest = LineReader::kMaxLineBytes;
        QByteArray acrossEnd;
        while (acrossEnd.size() < block - 40)
            acrossEnd += filler(100) + "\r\n";
        acrossEnd += filler(100, 'y') + "\r\n" + filler(10, 'z') + "\n";
        QTest::newRow("a line across the block's end") << acrossEnd;
        QTest::newRow("the longest line kept, and one byte more")
            << filler(longest) + "\n" + filler(longest + 1) + "\nnext\n";
        QTest::newRow("a line too long across several blocks")
            << "first\n" + filler(3 * block + 17) + "\r\nafter\n";
        QTest::newRow("a too long line cut off at the end") << "first\n" + filler(longest + 5);
        QTest::newRow("the longest line cut off at the end") << "first\n" + filler(longest);
        QTest::newRow("empty lines, a lost LF after a CR") << QByteArray("\n\r\n\nlast\r");
        QTest::newRow("the last line without its end") << QByteArray("a\r\nb\r\nc");
        QByteArray many;
        for (int i = 0; i < 20000; ++i)
            many += filler(i % 97) + (i % 3 ? "\r\n" : "\n");
        QTest::newRow("many lines of every length") << many;
    }
    void linesWhereverTheBlocksFall() {
        QFETCH(QByteArray, content);
        QBuffer device(&content);
        QVERIFY(device.open(QIODevice::ReadOnly));
        LineReader reader(device);
        compareLines(reader, expectedLines(content));
    }

    // A reading that stopped goes on from pos() in a later version of the
    // file, numbering on, whatever it had read ahead.
    void readOnFromWhereItStopped() {
        QByteArray content;
        for (int i = 0; i < 5000; ++i)
            content += "line " + QByteArray::number(i) + "\r\n";
        const std::vector<FileLine> all = expectedLines(content + "more\r\n");
        QBuffer first(&content);
        QVERIFY(first.open(QIODevice::ReadOnly));
        LineReader reader(first);
        FileLine line;
        for (int i = 0; i < 1000; ++i)
            QVERIFY(reader.next(line));
        QCOMPARE(reader.pos(), all[1000].start);
        QByteArray grown = content + "more\r\n";
        QBuffer second(&grown);
        QVERIFY(second.open(QIODevice::ReadOnly));
        QVERIFY(second.seek(reader.pos()));
        reader.readOn(second);
        compareLines(reader, all, 1000);
    }

    // A parsed line's fields are views into its own bytes: a copy reads the
    // same once the original and the text it came from are gone; values
    // are decoded as the writer encoded them.
    void lineFieldsOutliveTheirSource() {
        std::optional<LogLine> copy;
        {
            const QString text = formatLogLine(QStringLiteral("guess"),
                                               {{QStringLiteral("set"), QStringLiteral("a b=c%d")},
                                                {QStringLiteral("item"), QStringLiteral("12")},
                                                {QStringLiteral("rt_ms"), QStringLiteral("-5")},
                                                {QStringLiteral("image"), QStringLiteral("Ä")}},
                                               chainStart());
            std::optional<LogLine> parsed = parseLogLine(text);
            QVERIFY(parsed);
            copy = parsed;
        }
        const LogLine& l = *copy;
        QCOMPARE(l.kind, QLatin1StringView("guess"));
        QCOMPARE(l.prev, QByteArrayView(chainStart()));
        QCOMPARE(l.value(QStringLiteral("set")), QStringLiteral("a b=c%d"));
        QVERIFY(l.valueIs("set", "a b=c%d"));
        QCOMPARE(l.value("image"), QStringLiteral("Ä"));
        bool ok = false;
        QCOMPARE(l.intValue("item", &ok), 12);
        QVERIFY(ok);
        QCOMPARE(l.intValue("rt_ms", &ok), -5); // not digits alone: read as QString::toInt does
        QVERIFY(ok);
        QCOMPARE(l.intValue("image", &ok), 0);
        QVERIFY(!ok);
        QVERIFY(!l.has("colour"));
        QVERIFY(l.raw("colour").isNull());
        QCOMPARE(l.utf8Value("image"), QStringLiteral("Ä").toUtf8());
    }

    // Every log written before keeps its hashes: the known vectors, and
    // lines of every length against Qt's own SHA-256.
    void sha256AsBefore() {
        QCOMPARE(sha256Hex(""),
                 QByteArray("e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"));
        QCOMPARE(sha256Hex("abc"),
                 QByteArray("ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"));
        QByteArray text;
        for (int n = 0; n < 300; ++n) {
            text += char('a' + n % 26);
            QCOMPARE(chainHashOfUtf8(text),
                     QCryptographicHash::hash(text, QCryptographicHash::Sha256).toHex());
        }
        const QString line = QStringLiteral("reveal set=x item=1 image=Ä colour=2 ") + chainStart();
        QCOMPARE(chainHash(line),
                 QCryptographicHash::hash(line.toUtf8(), QCryptographicHash::Sha256).toHex());
        QCOMPARE(commitment(QStringLiteral("id-ü"), 3, QStringLiteral("Ä"), 7, "0123456789abcdef"),
                 QCryptographicHash::hash(QStringLiteral("id-ü|3|Ä|7|0123456789abcdef").toUtf8(),
                                          QCryptographicHash::Sha256)
                     .toHex());
    }
};

ESP_TEST_GUILESS_MAIN(TestLogReader)
#include "test_logreader.moc"
