// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/commandline.h"
#include "core/headless.h"
#include "platform/timing.h"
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
} // namespace

int main(int argc, char** argv) {
    // The command line first: what only prints needs no display.
    const esp::CommandLine cl = esp::parseCommandLine(esp::argumentList(argc, argv));
    switch (cl.action) {
    case esp::CommandLine::Action::Print:
        return printed(cl.out, cl.err, cl.exitCode);
    case esp::CommandLine::Action::Report:
    case esp::CommandLine::Action::ReportColumns:
    case esp::CommandLine::Action::Verify:
    case esp::CommandLine::Action::ExportTrials:
    case esp::CommandLine::Action::DesignPlan: {
        // No window system: a core application only.
        QCoreApplication app(argc, argv);
        const esp::HeadlessResult r = esp::runHeadless(
            cl, [](const QString& text) { std::fputs(text.toLocal8Bit().constData(), stdout); });
        return printed(r.out, r.err, r.exitCode);
    }
    case esp::CommandLine::Action::RunProgram:
    case esp::CommandLine::Action::History:
        break;
    }
    QApplication app(argc, argv);
    qCDebug(lcTiming, "start-up: application made %.3f ms", esp::timing::ms(esp::timing::nowNs()));
    // The application name keeps the results folder ~/.local/share/kobu-esp;
    // the desktop entry (and so the window's app id on Wayland) is the app id.
    QApplication::setApplicationName(QStringLiteral("kobu-esp"));
    QGuiApplication::setDesktopFileName(QStringLiteral(ESP_APP_ID));
    QApplication::setApplicationVersion(QStringLiteral(ESP_VERSION));
    esp::EspApplication esp;
    esp.program().witnessForRun = cl.witness;
    const bool history = cl.action == esp::CommandLine::Action::History;
    const bool started = esp.start(history ? std::optional<QStringList>(cl.files) : std::nullopt);
    if (started && history) esp.showHistoryOf(cl.files);
    // A second copy says what the running copy made of its files.
    const auto& note = esp.handOver();
    if (!started && !note.text.isEmpty())
        std::fputs((note.text + QLatin1Char('\n')).toLocal8Bit().constData(),
                   note.code == esp::ExitCode::Ok ? stdout : stderr);
    const int code = app.exec();
    return started ? code : static_cast<int>(note.code);
}
