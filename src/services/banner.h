#pragma once
#include <QStringList>
namespace esp {
struct Program;
// The 23 rows of dashes that spell ESP.
const QStringList& bannerRows();
void DrawTitleBanner(Program& p);
} // namespace esp
