// SPDX-License-Identifier: GPL-3.0-or-later
// The translator taken from the locale: German for a German locale, none for
// English, C or a language without a catalogue; once installed, the texts
// the windows ask for come back in German.
#include "platform/translations.h"
#include "testmain.h"

using namespace esp;

class TestTranslations : public QObject {
    Q_OBJECT

private slots:
    void catalogueForTheLocale_data() {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("language");
        QTest::newRow("de_DE") << "de_DE"
                               << "de";
        QTest::newRow("de_AT") << "de_AT"
                               << "de";
        QTest::newRow("de_CH") << "de_CH"
                               << "de";
        QTest::newRow("en_US: the sources' language") << "en_US"
                                                      << "";
        QTest::newRow("en_GB") << "en_GB"
                               << "";
        QTest::newRow("C") << "C"
                           << "";
        QTest::newRow("fr_FR: no catalogue") << "fr_FR"
                                             << "";
    }
    void catalogueForTheLocale() {
        QFETCH(QString, locale);
        QFETCH(QString, language);
        QCOMPARE(translationFor(QLocale(locale)), language);
    }

    void englishInstallsNothing() {
        QCOMPARE(installTranslations(QLocale(QLocale::English, QLocale::UnitedStates)), QString());
        QCOMPARE(QCoreApplication::translate("esp::HistoryWindow", "History"),
                 QStringLiteral("History"));
    }

    // Last: the translator stays installed.
    void germanTextsOnceInstalled() {
        QCOMPARE(installTranslations(QLocale(QLocale::German, QLocale::Germany)),
                 QStringLiteral("de"));
        QCOMPARE(QCoreApplication::translate("esp::HistoryWindow", "History"),
                 QStringLiteral("Verlauf"));
        QCOMPARE(QCoreApplication::translate("esp::HistoryWindow", "%1 sets").arg(3),
                 QStringLiteral("3 Durchgänge"));
    }
};

ESP_TEST_GUILESS_MAIN(TestTranslations)
#include "test_translations.moc"
