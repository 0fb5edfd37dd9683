// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The program's texts in the user's language. The catalogues are carried
// inside the program (:/i18n/esp_LANG.qm); English, the language of the
// sources, needs none. Only what is shown goes through the translator: the
// files the program writes, and the command-line output that scripts read,
// keep their words whatever the language.
#include <QLocale>
#include <QString>

namespace esp {

// The language of the catalogue for the locale's preferred languages, taken
// in the user's order and stopping at the first that is English or has a
// catalogue: "de" for de_DE or for LANGUAGE=de:en, "" for English, C, or a
// language with no catalogue.
QString translationFor(const QLocale& locale);

// Installs, on the running application, the program's catalogue for the
// locale and Qt's own for the same language (its buttons and standard
// dialogs) when the system has it. Returns the language installed, or ""
// when the texts stay English. The translators belong to the application.
QString installTranslations(const QLocale& locale = QLocale::system());

} // namespace esp
