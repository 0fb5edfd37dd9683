#pragma once
// The user's record file: comma-separated, one header line, one line per item.
#include <QString>
#include <QStringList>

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
// The lines of the current set as they are appended.
QStringList recordLines(Program& p);
// Appends the set; returns false (with the path in `failedPath`) when the
// file could not be written.
bool WriteRecordFile(Program& p, QString* failedPath);

} // namespace esp
