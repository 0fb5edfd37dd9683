// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/translations.h"

#include <QCoreApplication>
#include <QFile>
#include <QLibraryInfo>
#include <QTranslator>
#include <memory>

namespace esp {

namespace {

const QString kFolder = QStringLiteral(":/i18n/");

QString catalogue(const QString& language) {
    return kFolder + QStringLiteral("esp_") + language + QStringLiteral(".qm");
}

} // namespace

QString translationFor(const QLocale& locale) {
    for (const QString& name : locale.uiLanguages()) {
        // "de-DE", "de"; the C locale names itself "C".
        const QString language = QLocale(name).name().section(QLatin1Char('_'), 0, 0);
        if (language == QLatin1String("en") || language == QLatin1String("C")) return {};
        if (QFile::exists(catalogue(language))) return language;
    }
    return {};
}

QString installTranslations(const QLocale& locale) {
    QCoreApplication* app = QCoreApplication::instance();
    const QString language = translationFor(locale);
    if (!app || language.isEmpty()) return {};
    auto own = std::make_unique<QTranslator>();
    if (!own->load(catalogue(language))) return {};
    own->setParent(app);
    QCoreApplication::installTranslator(own.release());
    // Qt's texts in the same language, only beside ours, so that a window
    // is never half in a language we do not have.
    auto qt = std::make_unique<QTranslator>();
    if (qt->load(QStringLiteral("qtbase_") + language,
                 QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        qt->setParent(app);
        QCoreApplication::installTranslator(qt.release());
    }
    return language;
}

} // namespace esp
