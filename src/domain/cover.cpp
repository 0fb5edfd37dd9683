// SPDX-License-Identifier: GPL-3.0-or-later
#include "domain/cover.h"

namespace esp {

// Reads a set's cover state, where only an exact "0" means uncovered, and words it for reports.
Cover coverFromLogField(const QString& field) {
    return field == QLatin1String("0") ? Cover::Uncovered : Cover::Covered;
}

QString coverWord(Cover cover) {
    return cover == Cover::Covered ? QStringLiteral("covered") : QStringLiteral("uncovered");
}

} // namespace esp
