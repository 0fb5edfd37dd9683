// SPDX-License-Identifier: GPL-3.0-or-later
// The program's random source.
#include "testmain.h"
#include "ui/qtservices.h"

using namespace esp;

class ServicesTest : public QObject {
    Q_OBJECT
private slots:
    void systemRandomDrawsInRange() {
        SystemRandom r;
        std::array<int, 7> counts{};
        // 70000 draws over 7 values give 10000 expected for each, with a standard deviation near
        // 93, so the bounds of 600 either way hardly ever fail by chance.
        for (int i = 0; i < 70000; ++i) {
            const float f = r.rnd();
            QVERIFY(f >= 0.0f && f < 1.0f);
            const std::uint32_t v = r.below(7);
            QVERIFY(v < 7);
            ++counts[v];
        }
        for (int c : counts)
            QVERIFY2(c > 9400 && c < 10600, "far from uniform"); // about 6 sigma
        // The bound is exclusive, which leaves 0 as the one possible result.
        QCOMPARE(r.below(1), 0u);
        QVERIFY(r.below(156000) < 156000u);
    }
};

ESP_TEST_WIDGETS_MAIN(ServicesTest)
#include "test_services.moc"
