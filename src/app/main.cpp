// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/commandline.h"
#include "core/headless.h"
#include "platform/timing.h"
#include "platform/translations.h"
#include "ui/app.h"

#include <QApplication>
#include <QCoreApplication>
#include <cstdio>
#include <optional>

namespace {
int printed(const QString& out, const QString& err, esp::ExitCode code) {
    std::fputs(out.toLocal8Bit().constData(), stdout);
    std::fputs(err.toLocal8Bit().constData(), stderr);
    return static_cast<int>(code);
}

bool opensWindows(esp::CommandLine::Action action) {
    return action == esp::CommandLine::Action::RunProgram ||
           action == esp::CommandLine::Action::History ||
           action == esp::CommandLine::Action::Station;
}
} // namespace

int main(int argc, char** argv) {
    // The command line first: what only prints needs no display.
    const QStringList arguments = esp::argumentList(argc, argv);
    if (!opensWindows(esp::parseCommandLine(arguments).action)) {
        // No window system: a core application only, with the translator,
        // and the arguments read again so that what they print is in the
        // user's language.
        QCoreApplication app(argc, argv);
        esp::installTranslations();
        const esp::CommandLine cl = esp::parseCommandLine(arguments);
        if (cl.action == esp::CommandLine::Action::Print)
            return printed(cl.out, cl.err, cl.exitCode);
        const esp::HeadlessResult r = esp::runHeadless(
            cl, [](const QString& text) { std::fputs(text.toLocal8Bit().constData(), stdout); });
        return printed(r.out, r.err, r.exitCode);
    }
    const esp::CommandLine cl = esp::parseCommandLine(arguments);
    QApplication app(argc, argv);
    qCDebug(lcTiming, "start-up: application made %.3f ms", esp::timing::ms(esp::timing::nowNs()));
    // The application name keeps the results folder ~/.local/share/kobu-esp;
    // the desktop entry (and so the window's app id on Wayland) is the app id.
    QApplication::setApplicationName(QStringLiteral("kobu-esp"));
    QGuiApplication::setDesktopFileName(QStringLiteral(ESP_APP_ID));
    QApplication::setApplicationVersion(QStringLiteral(ESP_VERSION));
    esp::installTranslations();
    esp::EspApplication esp;
    esp.program().witnessForRun = cl.witness;
    const bool history = cl.action == esp::CommandLine::Action::History;
    const bool started = esp.start(history ? std::optional<QStringList>(cl.files) : std::nullopt);
    if (started && history) esp.showHistoryOf(cl.files);
    const bool station = cl.action == esp::CommandLine::Action::Station;
    if (started && station) esp.startStation(cl.station);
    // A second copy says what the running copy made of its files; a station
    // cannot start beside a running copy, which keeps the user's files.
    if (!started && station)
        std::fputs(QCoreApplication::translate("esp::EspApplication",
                                               "esp: the program runs already; start the "
                                               "station there (Options > Station...)\n")
                       .toLocal8Bit()
                       .constData(),
                   stderr);
    const auto& note = esp.handOver();
    if (!started && !note.text.isEmpty())
        std::fputs((note.text + QLatin1Char('\n')).toLocal8Bit().constData(),
                   note.code == esp::ExitCode::Ok ? stdout : stderr);
    const int code = app.exec();
    if (!started && station) return static_cast<int>(esp::ExitCode::Failed);
    return started ? code : static_cast<int>(note.code);
}
