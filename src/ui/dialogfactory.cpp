#include "ui/dialogfactory.h"

#include "core/program.h"

#include <QLabel>
#include <QVBoxLayout>

namespace esp {

namespace {
class SilentSound : public SoundPlayer {
public:
    void play(const QString&) override {}
};
class NoHelp : public HelpViewer {
public:
    void show(const QString&, int) override {}
};
QDialog* plain(QWidget* parent, const QString& text) {
    auto* d = new QDialog(parent);
    auto* l = new QVBoxLayout(d);
    l->addWidget(new QLabel(text, d));
    return d;
}
} // namespace

QDialog* makeRelaxPrompt(QWidget* parent) { return plain(parent, QStringLiteral("Relax")); }
QDialog* makeAboutWindow(QWidget* parent) { return plain(parent, QString::fromLatin1(kAppTitle)); }
QDialog* makeOptionsDialog(Program&, QWidget* parent) { return plain(parent, QStringLiteral("Options")); }
QDialog* makeHistoryWindow(Program&, QWidget* parent) { return plain(parent, QStringLiteral("History")); }
SoundPlayer* makeSoundPlayer() { return new SilentSound; }
HelpViewer* makeHelpViewer() { return new NoHelp; }

} // namespace esp
