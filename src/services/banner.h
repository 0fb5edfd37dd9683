// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QStringList>
namespace esp {
struct Control;
struct StageModel;
// The 23 rows of dashes that spell ESP.
const QStringList& bannerRows();
// The title screen on the main window's stage, with its picture (Picture2) shown.
void DrawTitleBanner(StageModel& stage, Control& picture2);
} // namespace esp
