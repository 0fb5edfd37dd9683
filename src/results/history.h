// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The user's history read back from the record file into the tallies
// against chance, with an account of the lines that could not be used.
#include "domain/recordwords.h"
#include "domain/symbolset.h"
#include "domain/testkinds.h"
#include "results/figures.h"
#include "results/keyset.h"
#include "results/planlog.h"
#include "results/statistics.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <array>
#include <functional>
#include <map>
#include <optional>

namespace esp {

// Reads record file lines one at a time. A line counts only when every field
// agrees with what the program writes (marks agree with the choices shown,
// ranges and names are known, the item continues its set); anything else is
// left out and counted.
class RecordReader {
public:
    // Lines of another user name are foreign; an empty name takes any.
    explicit RecordReader(const QString& userName);
    void addLine(QByteArrayView line); // without its line end
    History finish();
    // The plan and mode of the sets that start on these lines (see results/plan.h).
    void setPlans(std::map<long, RecordSetInfo> plans) { plans_ = std::move(plans); }
    // Only the lines of these sets count (each set's first line and its
    // items, as the sealed log names them); the others are left out and
    // their sets counted in History::unsealedSets.
    void setSealedOnly(std::map<long, int> sets) { sealed_ = std::move(sets); }
    // The figure rows alone, with the account of the lines left out:
    // History's rows, sets and plot series are not kept.
    void figuresAlone() {
        rows_ = false;
        builder_.leaveOutSeries();
    }

    // A colour's name (eight bytes at most) as a number, for a comparison
    // of the two colours each line names.
    struct PackedName {
        qsizetype size = -1;
        quint64 bytes = 0;
    };
    using Names = std::array<PackedName, 9>; // 1..8

    // What the first line of a set says about all its lines: its kind, its
    // range, and the chance range of each category.
    struct Shape {
        const TestKind* kind = nullptr;
        KindRange choices;
        std::array<int, kCategories> range{};
        Cover cover = Cover::Covered; // the record's Cover field
    };

private:
    bool readItem(QByteArrayView line);
    void bad(long lineNo);

    QByteArray user_;
    Names colours_;
    HistoryBuilder builder_;
    FigureTally figures_;
    // The set's first line up to its item number, and where its fields
    // start: its key (user, start and test) and its settings are in it.
    QByteArray setPrefix_;
    std::array<qsizetype, FieldItem + 1> setStarts_{};
    QByteArrayView setKey() const;
    QByteArrayView setSettings() const;
    int lastItem_ = 0;
    bool skippingRepeat_ = false;
    bool rows_ = true; // History's rows and sets tallied
    KeySet seenKeys_;
    long lineNo_ = 0;
    Shape shape_;
    // The last shape read, and the fields it was read from.
    QByteArray lastShapeText_;
    Shape lastShape_;
    // Text that repeats from set to set, made anew only when its bytes change.
    struct RepeatedText {
        const QString& of(QByteArrayView utf8) {
            if (!made_ || utf8 != bytes_) {
                bytes_ = utf8.toByteArray();
                text_ = QString::fromUtf8(utf8);
                made_ = true;
            }
            return text_;
        }

    private:
        QByteArray bytes_;
        QString text_;
        bool made_ = false;
    };
    RepeatedText userText_, rangeText_;
    std::map<long, RecordSetInfo> plans_;
    std::optional<std::map<long, int>> sealed_;
    // Whether line lineNo_ is of a sealed set.
    bool sealedLine() const;
};

History parseRecordText(QByteArrayView content, const QString& userName);
// Reads the file in pieces, so that its size is no concern. Anything but a
// regular file (a FIFO, a device) counts as no file.
History readRecordFile(const QString& path, const QString& userName);
// The figures of a record file as esp --report takes them: the figure rows
// and the account of the lines left out, without History's rows, sets and
// plot series (RecordReader::figuresAlone); with `sealed`, only the sets it names count
// (RecordReader::setSealedOnly).
History readRecordFigures(const QString& path, std::optional<std::map<long, int>> sealed);
// Told the bytes read so far and the file's size before each piece; a false
// answer stops the reading and gives nullopt.
using ReadProgress = std::function<bool(qint64 done, qint64 total)>;
std::optional<History> readRecordFile(const QString& path, const QString& userName,
                                      const ReadProgress& progress);
// The record file History reads: the user's record file in the result folder.
QString historyFilePath(const QString& folder, const QString& userName);

// "3 lines could not be read: lines 4, 9, 17."; empty when all were read.
QString badLinesText(const History& h);
// Empty when no set was written twice.
QString repeatedSetsText(const History& h);
// What became of the sets played with the cover off; empty when there were none.
QString practiceSetsText(const History& h);
// "2 sets are not sealed in NAME.log and are left out."; empty when none were.
QString unsealedSetsText(const History& h, const QString& logPath);
// A warning when the best single set would look striking on its own; empty
// when none does.
QString bestSetWarning(const History& h);

} // namespace esp
