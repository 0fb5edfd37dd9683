#pragma once
// The user's record file: comma-separated, one header line, one line per item.
#include <QString>
#include <QStringList>

class QDateTime;

namespace esp {

struct Program;

struct RecordTexts {
    QString gModeText, gRangeText, gEventColourText;
    QString gColourText, gCoverText, gMousebarsText, gTimingText;
    QString gReportHead1, gReportHead2;
};

void BuildModeTexts(Program& p);
void BuildSettingTexts(Program& p);
QString recordHeaderLine();
// The lines of the current set as they are appended (without the header).
QStringList recordLines(Program& p);
// Appends the set, with the header first when the file is empty: the whole
// set or nothing, on disk before it returns. Returns false (with the path in
// `failedPath` and the reason in `reason`) when the file could not be written.
bool WriteRecordFile(Program& p, QString* failedPath, QString* reason = nullptr);

// Folder of the record file and the report, with a trailing separator.
QString resultFolder(const Program& p);
// The user's record file: result folder + user name + ".dat".
QString recordFilePath(const Program& p);
// Time of day with seconds in the regional time format ("2:05:33 PM").
QString timeWithSeconds(const QDateTime& when);

} // namespace esp
