// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The about window: the title picture in a thin frame, no title bar. It
// serves as the start-up picture (show()) and as the About box (exec());
// only a click or a double click on the picture hides it.
#include <QDialog>
#include <QImage>

class QLabel;

namespace esp {

class AboutWindow : public QDialog {
    Q_OBJECT
public:
    explicit AboutWindow(QWidget* parent = nullptr);
    static constexpr int kBorder = 3;
    // The integer enlargement of the 505 x 285 picture for this screen.
    int scale() const { return scale_; }
    QLabel* picture() const { return picture1_; }
    // The picture shown: the one the program carries, or, in another
    // language, one drawn with its lines in that language.
    const QImage& shownPicture() const;

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void paintEvent(QPaintEvent* e) override;

private:
    QLabel* picture1_;
    QImage translated_; // null in English
    int scale_ = 1;
};

} // namespace esp
