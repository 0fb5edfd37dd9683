// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/helpwindow.h"

#include <QApplication>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <QUrl>
#include <QVBoxLayout>
#include <QWindow>

namespace esp {

HelpBrowser::HelpBrowser(QWidget* parent) : QTextBrowser(parent) {
    // Links open inside this browser; external ones are not passed on to the desktop.
    setOpenLinks(true);
    setOpenExternalLinks(false);
}

void HelpBrowser::doSetSource(const QUrl& url, QTextDocument::ResourceType type) {
    // Our help files are HTML whatever their ending.
    if (type == QTextDocument::UnknownResource && url.isLocalFile() &&
        QFileInfo(url.toLocalFile()).suffix().compare(QLatin1String("hlp"), Qt::CaseInsensitive) ==
            0)
        type = QTextDocument::HtmlResource;
    // A type the caller gave explicitly is passed on as it is; only an unknown one was replaced
    // above.
    QTextBrowser::doSetSource(url, type);
}

QVariant HelpBrowser::loadResource(int type, const QUrl& name) {
    // Only local HTML documents reach the check, so loading a picture for a page leaves missing_
    // as the page set it.
    if (type == QTextDocument::HtmlResource && name.isLocalFile()) {
        const QString file = name.toLocalFile();
        // A folder of that name counts as missing too, since isFile is false for it.
        missing_ = !QFileInfo(file).isFile();
        if (missing_) return HelpWindow::missingFileText(file);
    }
    return QTextBrowser::loadResource(type, name);
}

HelpWindow::HelpWindow(QWidget* parent)
    : QWidget(parent, Qt::Window), browser_(new HelpBrowser(this)),
      contents_(new QPushButton(tr("&Contents"), this)), back_(new QPushButton(tr("&Back"), this)) {
    setWindowTitle(tr("K.O.B.U.  ESP Help"));
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(contents_);
    buttons->addWidget(back_);
    buttons->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(buttons);
    layout->addWidget(browser_);
    back_->setEnabled(false);
    auto* close = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(close, &QShortcut::activated, this, &QWidget::close);
    connect(back_, &QPushButton::clicked, browser_, &QTextBrowser::backward);
    connect(browser_, &QTextBrowser::backwardAvailable, back_, &QPushButton::setEnabled);
    connect(contents_, &QPushButton::clicked, this, [this] {
        const QUrl current = browser_->source();
        if (current.isLocalFile()) show(current.toLocalFile(), 0);
    });
    const QRect screen = QGuiApplication::primaryScreen()
                             ? QGuiApplication::primaryScreen()->availableGeometry()
                             : QRect(0, 0, 1280, 1024);
    resize(qMin(760, screen.width() * 9 / 10), qMin(820, screen.height() * 9 / 10));
}

QString HelpWindow::missingFileText(const QString& file) {
    return tr("<h2>Help not available</h2><p>The help file %1 could not be found.</p>")
        .arg(QFileInfo(file).absoluteFilePath().toHtmlEscaped());
}

void HelpWindow::show(const QString& helpFile, int topic) {
    // The absolute path lets the comparison below recognise the same file however it was named.
    QUrl url = QUrl::fromLocalFile(QFileInfo(helpFile).absoluteFilePath());
    url.setFragment(topic > 0 ? QStringLiteral("topic-%1").arg(topic) : QStringLiteral("contents"));
    // The same document with another anchor only scrolls; a file that was
    // missing last time is read again, in case it is there now.
    const bool sameFile =
        browser_->source().adjusted(QUrl::RemoveFragment) == url.adjusted(QUrl::RemoveFragment);
    if (sameFile && browser_->showsMissingFile()) browser_->reload();
    browser_->setSource(url);
    keepAboveModalDialog();
    QWidget::show();
    raise();
    activateWindow();
}

// Help asked for from a modal dialog must not be blocked by it: the window
// becomes a transient child of that dialog, which modality lets through.
void HelpWindow::keepAboveModalDialog() {
    QWidget* modal = QApplication::activeModalWidget();
    winId(); // make sure there is a window handle
    QWindow* own = windowHandle();
    if (!own) return;
    // Without another modal dialog this is null, which also undoes the link to an earlier one.
    QWindow* wanted = modal && modal != this ? modal->windowHandle() : nullptr;
    if (own->transientParent() != wanted) own->setTransientParent(wanted);
}

} // namespace esp
