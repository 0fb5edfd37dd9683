// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The help viewer: the program's HTML help files in a browser window that
// follows links between them. Topic 0 is a file's contents; topic n is its
// anchor "topic-n".
#include "platform/services.h"

#include <QTextBrowser>
#include <QWidget>

class QPushButton;

namespace esp {

// A browser that reads our .hlp files as HTML and shows a message in place
// of a file that is missing.
class HelpBrowser : public QTextBrowser {
    Q_OBJECT
public:
    explicit HelpBrowser(QWidget* parent = nullptr);
    // The last document was a missing file (its message is shown).
    bool showsMissingFile() const { return missing_; }

protected:
    void doSetSource(const QUrl& url, QTextDocument::ResourceType type) override;
    QVariant loadResource(int type, const QUrl& name) override;

private:
    bool missing_ = false;
};

class HelpWindow : public QWidget, public HelpViewer {
    Q_OBJECT
public:
    explicit HelpWindow(QWidget* parent = nullptr);
    using QWidget::show;
    void show(const QString& helpFile, int topic) override;
    HelpBrowser* browser() const { return browser_; }

    static QString missingFileText(const QString& file);

private:
    void keepAboveModalDialog();
    HelpBrowser* browser_;
    QPushButton* contents_;
    QPushButton* back_;
};

} // namespace esp
