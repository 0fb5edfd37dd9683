// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The fields of the program's CSV files (the trials file, esp --report), as
// RFC 4180 has them.
#include <QString>

namespace esp {

// One field: quoted (with inner quotes doubled) only when it holds a comma,
// a quote or a line break.
QString csvField(const QString& value);

} // namespace esp
