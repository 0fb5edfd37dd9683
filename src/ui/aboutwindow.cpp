// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/aboutwindow.h"

#include "display/layouts.h"

#include <QCloseEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>

#include <algorithm>

namespace esp {

namespace {
// As large as fits comfortably: at most four fifths of the screen, at most
// twice the design size.
int scaleFor(const QSize& picture, const QRect& screen) {
    const int byWidth = screen.width() * 4 / 5 / picture.width();
    const int byHeight = screen.height() * 4 / 5 / picture.height();
    return std::clamp(std::min(byWidth, byHeight), 1, 2);
}

} // namespace

AboutWindow::AboutWindow(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint), picture1_(new QLabel(this)) {
    if (aboutLines() != aboutLinesInEnglish()) translated_ = drawAboutPicture(aboutLines());
    const QImage& art = shownPicture();
    const QRect screenRect = screen() ? screen()->geometry() : QRect(0, 0, 1024, 768);
    scale_ = scaleFor(art.size(), screenRect);
    const QSize shown = art.size() * scale_;
    // The label is the picture's place and takes its clicks; the window
    // draws the picture there itself, enlarged as it paints, so that no
    // enlarged copy is kept in memory.
    picture1_->setGeometry(QRect(QPoint(kBorder, kBorder), shown));
    picture1_->installEventFilter(this);
    setFixedSize(shown.width() + 2 * kBorder, shown.height() + 2 * kBorder);
    move(screenRect.x() + (screenRect.width() - width()) / 2,
         screenRect.y() + (screenRect.height() - height()) / 2);
}

const QImage& AboutWindow::shownPicture() const {
    return translated_.isNull() ? artwork().about : translated_;
}

bool AboutWindow::eventFilter(QObject* watched, QEvent* e) {
    if (watched == picture1_) {
        const bool click =
            e->type() == QEvent::MouseButtonRelease &&
            picture1_->rect().contains(static_cast<QMouseEvent*>(e)->position().toPoint());
        if (click || e->type() == QEvent::MouseButtonDblClick) {
            done(Accepted); // hides; ends exec() when shown modally
            return true;
        }
    }
    return QDialog::eventFilter(watched, e);
}

// Escape closes it, as a click on the picture does; other keys do nothing.
void AboutWindow::keyPressEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_Escape) done(Accepted);
}

// The window manager cannot close it either; the program can.
void AboutWindow::closeEvent(QCloseEvent* e) {
    if (e->spontaneous())
        e->ignore();
    else
        QDialog::closeEvent(e);
}

void AboutWindow::paintEvent(QPaintEvent*) {
    QPainter g(this);
    g.fillRect(rect(), QColor(64, 64, 64));
    g.fillRect(rect().adjusted(1, 1, -1, -1), QColor(192, 192, 192));
    g.fillRect(rect().adjusted(kBorder - 1, kBorder - 1, 1 - kBorder, 1 - kBorder),
               QColor(64, 64, 64));
    g.setRenderHint(QPainter::SmoothPixmapTransform, false); // whole pixels, as designed
    g.drawImage(picture1_->geometry(), shownPicture());
}

} // namespace esp
