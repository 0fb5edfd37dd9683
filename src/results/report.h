#pragma once
#include <QString>
#include <QStringList>
namespace esp {
struct Program;
QStringList reportLines(Program& p);
bool WriteReport(Program& p, QString* failedPath);
} // namespace esp
