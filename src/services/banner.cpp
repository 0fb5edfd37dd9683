// SPDX-License-Identifier: GPL-3.0-or-later
#include "services/banner.h"

#include "domain/colours.h"
#include "domain/state.h"
#include "platform/controls.h"

#include <QCoreApplication>

namespace esp {

namespace {
// Each row as runs of dashes and blanks, starting with dashes.
const std::vector<std::vector<int>> kRuns = {
    {48, 6, 31, 6, 40},
    {48, 3, 37, 3, 42},
    {138},
    {12, 32, 12, 35, 12, 23, 12},
    {12, 29, 12, 38, 12, 25, 12},
    {12, 28, 12, 39, 12, 26, 12},
    {12, 28, 12, 39, 12, 26, 12},
    {12, 28, 12, 39, 12, 26, 12},
    {12, 31, 12, 36, 12, 25, 12},
    {12, 35, 20, 24, 12, 24, 11},
    {36, 16, 22, 17, 46},
    {36, 22, 22, 11, 42},
    {36, 27, 23, 5, 40},
    {12, 59, 18, 2, 12},
    {12, 66, 25},
    {12, 70, 21},
    {12, 70, 21},
    {12, 70, 21},
    {12, 68, 23},
    {12, 31, 6, 29, 25},
    {103},
    {48, 2, 36, 5, 12},
    {48, 5, 31, 7, 12},
};
} // namespace

// The list is built on the first call and kept, so later calls return a reference to the same
// rows.
const QStringList& bannerRows() {
    static const QStringList rows = [] {
        QStringList out;
        for (const auto& runs : kRuns) {
            QString row;
            // Even positions are dashes, odd ones blanks: {48, 6, 31, 6, 40} becomes 48 dashes, 6
            // blanks, 31 dashes, 6 blanks and 40 dashes, 131 characters in all.
            for (size_t i = 0; i < runs.size(); ++i)
                row += QString(runs[i], i % 2 == 0 ? QLatin1Char('-') : QLatin1Char(' '));
            out << row;
        }
        return out;
    }();
    return rows;
}

void DrawTitleBanner(StageModel& stage, Control& picture2) {
    Surface& s = stage.surface;
    s.setPixelScale();
    picture2.visible = true;
    stage.back = QColor(255, 255, 128);
    s.setBackColour(stage.back);
    s.clear();
    // The window's font, bold: thicker dashes make the letters read at a glance.
    QFont font = stage.font;
    // Only this copy is changed; stage.font keeps its own weight and size.
    font.setBold(true);
    font.setPixelSize(12);
    s.setFont(font);
    const QColor text = PaletteColour(15);
    double y = twips(1200);
    // Measured after setFont, because the step from row to row has to fit the bold 12-pixel font.
    const double lineHeight = s.textHeight();
    for (const QString& row : bannerRows()) {
        s.printAt(QPointF(twips(700), y), row, text);
        y += lineHeight;
    }
    // Rows of dashes mean nothing when read aloud, so the title and the next step are given to a
    // screen reader in words.
    s.setDescription(
        QCoreApplication::translate("esp::ScreenReader", "%1: choose a test from the menu bar")
            .arg(QString::fromLatin1(kAppTitle)));
}

} // namespace esp
