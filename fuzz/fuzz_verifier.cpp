// SPDX-License-Identifier: GPL-3.0-or-later
// Any sealed log and record file content verifies without a crash: every
// verdict is one of the known ones and a failure always names a line.
#include "results/trials.h"
#include "results/verifier.h"

#include <QByteArray>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    // The same bytes as the log alone, and split at a NUL into log and record file.
    const qsizetype nul = bytes.indexOf('\0');
    const esp::Verification alone = esp::verifyLog(bytes, std::nullopt);
    const esp::Verification both =
        nul < 0 ? alone : esp::verifyLog(bytes.left(nul), bytes.mid(nul + 1));
    for (const esp::Verification* v : {&alone, &both}) {
        if (!v->holds() && (v->failedLine < 1 || v->failure.isEmpty())) std::abort();
        for (const esp::VerifiedSet& s : v->sets)
            if (s.items < 1 || s.items > 20 || s.verdict.isEmpty()) std::abort();
        (void)esp::verificationText(*v);
    }
    int bad = 0;
    (void)esp::trialRowsFromRecord(bytes, &bad);
    return 0;
}
