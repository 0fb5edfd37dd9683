// SPDX-License-Identifier: GPL-3.0-or-later
// Arbitrary keys, clicks on the response bars and passing time, on the main
// window and on the cover: no crash, and every stored response decodes to an
// image and a colour in range.
#include "core/mainwindow.h"
#include "domain/response.h"
#include "domain/symbolset.h"
#include "doubles.h"

#include <QGuiApplication>
#include <QTemporaryDir>
#include <cstdlib>
#include <memory>

using namespace esp;
using namespace esp::test;

namespace {
// Each input drives a fresh TestProgram inside one process-wide QGuiApplication and temporary
// folder. The first three bytes fix the settings and the test type, and each later pair of bytes
// is an action and its argument. After every action check() reads the current set's stored
// responses and aborts on a bad one, which is how the fuzzer learns of a failure.
// LLVMFuzzerInitialize has to run first, because `dir` is null until then.
QTemporaryDir* dir = nullptr;

void check(Program& p) {
    if (!p.run.holdsSet(p.run.gSetNo)) return;
    for (int i = 1; i <= kMaxItems; ++i) {
        const std::int32_t r = p.run.record(p.run.gSetNo, i).Response;
        // The sign is tested on the packed value, before unpack() splits it into image and colour.
        if (r < 0) std::abort();
        const Response response = Response::unpack(r);
        if (response.colour > 8 && p.run.gTestType != EVENTS) std::abort();
        if (response.image > 99) std::abort();
    }
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    // Qt reads the platform name while the application object is made, so this has to come first.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Both live until the process ends: Qt's own globals are gone by the time
    // static destructors would run.
    static int qtArgc = *argc;
    // QGuiApplication keeps a reference to its argument count, hence the static copy with the same
    // lifetime.
    static auto* app = new QGuiApplication(qtArgc, *argv);
    (void)app;
    dir = new QTemporaryDir();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 3) return 0;
    TestProgram t(dir->path());
    t.start();
    Program& p = t.p();
    p.settings.gSoundsOn = 0;
    // One byte packs several choices: 0x4B turns cover and colour on, gives scoring option 1,
    // letter range 1 and number range 0, and picks NUMBERS.
    p.settings.gCoverOn = data[0] & 1;
    p.settings.gColourOn = (data[0] >> 1) & 1;
    p.settings.gScoringOption = (data[0] >> 2) & 1 ? 0 : 1;
    p.settings.gLetterRange = std::int16_t((data[0] >> 3) & 3);
    p.settings.gNumberRange = std::int16_t((data[0] >> 5) & 1);
    const SymbolSet symbols = SymbolSet::fromMask(data[1] | (data[2] << 8));
    // An empty selection is replaced by symbol 1, so a symbols test has something to draw.
    p.settings.gSymbolMask = symbols.empty() ? SymbolSet().with(1).mask() : symbols.mask();
    static constexpr std::int16_t types[] = {LETTERS, NUMBERS, SYMBOLS, SHAPES, EVENTS};
    const std::int16_t type = types[(data[0] >> 6) % 5];
    SelectTest(p, type);
    for (size_t i = 3; i + 1 < size; i += 2) {
        const uint8_t op = data[i], arg = data[i + 1];
        // Chosen again for each action, since an earlier one may have changed gNewTargets.
        StageModel& s =
            p.settings.gCoverOn && p.run.gNewTargets ? p.frmCover.stage : p.frmESP.stage;
        switch (op % 8) {
        case 0:
            s.onKey(arg, QString(QChar(arg)));
            break;
        case 1:
            s.onKey(Qt::Key_Return, QStringLiteral("\r"));
            break;
        case 2:
            s.onMouseDown({double(arg * 2.5), double(arg % 200)}, 1);
            break;
        case 3:
            if (auto* c = s.controlAt({double(arg * 2.5), double(data[i] % 60)})) {
                if (c->onMouseUp)
                    c->onMouseUp({double(arg * 2.5), double(arg % 50)}, 1);
                else if (c->onClick)
                    c->onClick({}, 1);
            }
            break;
        case 4:
            p.frmCover.ColourKey[arg % 9].onClick({}, 1);
            break;
        case 5:
            // Subtracting 20 lets x run from -20 to 235, so releases left of the control occur
            // too.
            p.frmCover.AlphaBmp[arg % 3].onMouseUp({double(arg) - 20, double(arg % 40)}, 1);
            break;
        case 6:
            t.scheduler.advance(arg * 250);
            break;
        case 7:
            if (!p.itemRunning) SelectTest(p, type);
            break;
        }
        check(p);
    }
    return 0;
}
