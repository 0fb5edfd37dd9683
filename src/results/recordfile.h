// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The user's record file: comma-separated, one header line, one line per item.
#include <QLocale>
#include <QString>
#include <QStringList>
#include <cstdint>

class QDateTime;

namespace esp {

struct RunState;
struct ScoreOutputs;
struct Settings;

struct RecordTexts {
    QString gModeText, gRangeText, gEventColourText;
    QString gColourText, gCoverText, gMousebarsText, gTimingText;
    QString gReportHead1, gReportHead2;
};

// The mode and range texts of a test under the settings (left as they are
// for the Polygons test, which has no summary).
void BuildModeTexts(RecordTexts& t, const Settings& s, std::int16_t testType);
// The settings' Yes/No and timing texts, and the report headings of the test.
void BuildSettingTexts(RecordTexts& t, const Settings& s, std::int16_t testType);
QString recordHeaderLine();

// What a set's record lines and report are made from. Making them scores
// each item again: `score` is left as the last item leaves it, `texts` holds
// the set's headings.
struct SetResults {
    const Settings& settings;
    const RunState& run; // the current set, gSetNo
    ScoreOutputs& score;
    RecordTexts& texts;
};

// The lines of the current set as they are appended (without the header).
QStringList recordLines(const SetResults& set);
// Appends the set to the record file in `folder`, with the header first when
// the file is empty: the whole set or nothing, on disk before it returns.
// Returns false (with the path in `failedPath` and the reason in `reason`)
// when the file could not be written.
bool WriteRecordFile(const SetResults& set, const QString& folder, QString* failedPath,
                     QString* reason = nullptr);

// Folder of the record file and the report, with a trailing separator: the
// chosen one, or the program folder while none is chosen.
QString resultFolder(const QString& chosen, const QString& appFolder);
// The user's record file: result folder + user name + ".dat".
QString recordFilePath(const QString& folder, const QString& userName);
// The locale of the dates and times in the record file and the report:
// always US English ("Tuesday", "3/12/96", "2:05:33 PM"), whatever the
// user's language, so that a file reads back the same under any LANG and
// files of different users compare.
QLocale recordLocale();
// Time of day with seconds in the record file's format ("2:05:33 PM").
QString timeWithSeconds(const QDateTime& when);

} // namespace esp
