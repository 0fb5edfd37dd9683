// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/settings.h"

#include "domain/colours.h"
#include "domain/events.h"
#include "domain/witnessurl.h"
#include "platform/fileio.h"

#include <QStringList>
#include <limits>

namespace esp {

namespace {

constexpr qint64 kMaxSettingsBytes = 64 * 1024; // a real file is under 100 bytes

const QString kNameChars =
    QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789_-");

// Reads esp.ini's fields one after the other: a field ends at a line end or
// a comma, leading blanks are skipped, a text may be quoted.
class FieldReader {
public:
    explicit FieldReader(const QByteArray& data) : d_(data) {}

    std::optional<QByteArray> next() {
        while (pos_ < d_.size() && (d_[pos_] == ' ' || d_[pos_] == '\t'))
            ++pos_;
        if (pos_ >= d_.size()) return std::nullopt;
        QByteArray field;
        if (d_[pos_] == '"') {
            ++pos_;
            const qsizetype close = d_.indexOf('"', pos_);
            if (close < 0) return std::nullopt; // an unbalanced quote ends the file
            field = d_.mid(pos_, close - pos_);
            pos_ = close + 1;
            // Skip to the end of the field.
            while (pos_ < d_.size() && d_[pos_] != ',' && d_[pos_] != '\n' && d_[pos_] != '\r')
                ++pos_;
        } else {
            const qsizetype start = pos_;
            while (pos_ < d_.size() && d_[pos_] != ',' && d_[pos_] != '\n' && d_[pos_] != '\r')
                ++pos_;
            field = d_.mid(start, pos_ - start).trimmed();
        }
        // Consume one separator: a comma, or a line end (CR LF counted once).
        if (pos_ < d_.size()) {
            if (d_[pos_] == ',') {
                ++pos_;
            } else if (d_[pos_] == '\r') {
                ++pos_;
                if (pos_ < d_.size() && d_[pos_] == '\n') ++pos_;
            } else if (d_[pos_] == '\n') {
                ++pos_;
            }
        }
        return field;
    }

private:
    const QByteArray& d_;
    qsizetype pos_ = 0;
};

// A decimal whole number and nothing else: a NUL or any other byte that
// cannot be part of one makes the field unreadable, not its digits before.
bool isDecimal(const QByteArray& text) {
    const qsizetype start = text.startsWith('-') || text.startsWith('+') ? 1 : 0;
    if (text.size() == start) return false;
    for (qsizetype i = start; i < text.size(); ++i)
        if (text[i] < '0' || text[i] > '9') return false;
    return true;
}

template <typename T> bool toNumber(const QByteArray& text, T& out) {
    if (!isDecimal(text)) return false;
    bool ok = false;
    const qlonglong v = text.toLongLong(&ok);
    if (!ok || v < std::numeric_limits<T>::min() || v > std::numeric_limits<T>::max()) return false;
    out = static_cast<T>(v);
    return true;
}

bool isLetterText(const QString& t) {
    return t.size() == 1 && t[0] >= 'A' && t[0] <= 'Z';
}

bool isNumberText(const QString& t) {
    if (t.isEmpty() || t.size() > 2) return false;
    for (QChar c : t)
        if (c < '0' || c > '9') return false;
    return true;
}

bool isSymbolText(const QString& t) {
    if (!isNumberText(t)) return false;
    return SymbolSet::all().contains(t.toInt());
}

// Event texts end up unquoted in the comma-separated record file, so only
// what the options window can produce is kept.
void repairEventTexts(Settings& s) {
    const Settings d;
    if (!isLetterText(s.gEventLetter)) s.gEventLetter = d.gEventLetter;
    if (!isNumberText(s.gEventNumber)) s.gEventNumber = d.gEventNumber;
    if (!isSymbolText(s.gEventSymbol)) s.gEventSymbol = d.gEventSymbol;
    const QString* chosen = nullptr;
    switch (s.gEventShow) {
    case EventLetter:
        chosen = &s.gEventLetter;
        break;
    case EventNumber:
        chosen = &s.gEventNumber;
        break;
    case EventSymbol:
        chosen = &s.gEventSymbol;
        break;
    default:
        break;
    }
    if (chosen) {
        if (s.gEventText != *chosen) s.gEventText = *chosen;
    } else if (!isLetterText(s.gEventText) && !isNumberText(s.gEventText)) {
        s.gEventText = d.gEventText;
    }
}

} // namespace

std::int16_t itemsPerSetFor(int itemsIndex) {
    static constexpr std::int16_t table[] = {3, 5, 10, 20};
    return (itemsIndex >= 0 && itemsIndex <= 3) ? table[itemsIndex] : table[0];
}

std::int16_t timingSecsFor(int timingIndex) {
    static constexpr std::int16_t table[] = {0, 7, 15, 30};
    return (timingIndex >= 0 && timingIndex <= 3) ? table[timingIndex] : table[0];
}

void setDefaultSettings(Settings& s) {
    const QString folder = s.gAppFolder;
    s = Settings{};
    s.gAppFolder = folder;
}

bool isValidUserName(const QString& name) {
    if (name.isEmpty() || name.size() > 8) return false;
    for (QChar c : name)
        if (!kNameChars.contains(c)) return false;
    return true;
}

void readSettingsText(Settings& s, const QByteArray& content) {
    FieldReader r(content);
    auto num = [&](auto& field) {
        auto f = r.next();
        if (!f) return false;
        std::remove_reference_t<decltype(field)> v{};
        if (!toNumber(*f, v)) return false; // not a number: reading stops here
        field = v;
        return true;
    };
    auto text = [&](QString& field) {
        auto f = r.next();
        if (!f) return false;
        field = QString::fromUtf8(*f);
        return true;
    };
    // Stops at the first field that cannot be read.
    const bool all18 =
        (num(s.gColourOn) && num(s.gCoverOn) && num(s.gScoringOption) && num(s.gMousebarsOn) &&
         num(s.gClockOn) && num(s.gSoundsOn) && num(s.gSymbolMask) && num(s.gNumberRange) &&
         num(s.gLetterRange) && num(s.gItemsIndex) && num(s.gTimingIndex) && num(s.gEventShow) &&
         text(s.gEventLetter) && text(s.gEventNumber) && text(s.gEventSymbol) &&
         text(s.gEventText) && num(s.gEventsColour) && text(s.gUserName));
    // A file of the 18 alone is one written before the guess modes:
    // clairvoyance; one of 19, before the guess mark: no mark.
    auto mode = static_cast<std::int16_t>(guessModeSetting(s.gGuessMode));
    const bool all19 = all18 && num(mode);
    if (all18 && !all19) {
        mode = guessModeSetting(GuessMode::Clairvoyance);
        s.gGuessMark = 0;
    }
    const bool all20 = all19 && num(s.gGuessMark);
    if (all19 && !all20) s.gGuessMark = 0;
    // A file of 20 lines or fewer has no witness.
    if (all20 && text(s.gWitness) && !checkWitnessUrl(s.gWitness.trimmed()).ok())
        s.gWitness.clear();
    s.gWitness = s.gWitness.trimmed();

    if (s.gEventsColour < 1) s.gEventsColour = 0;
    // The six switches are 0 or 1 everywhere else in the program; anything
    // else from a hand-edited file takes the default. A colour beyond the
    // eight is "Default" too.
    const Settings d;
    for (auto [field, def] : {std::pair{&s.gColourOn, d.gColourOn},
                              {&s.gCoverOn, d.gCoverOn},
                              {&s.gScoringOption, d.gScoringOption},
                              {&s.gMousebarsOn, d.gMousebarsOn},
                              {&s.gClockOn, d.gClockOn},
                              {&s.gSoundsOn, d.gSoundsOn}})
        if (*field != 0 && *field != 1) *field = def;
    s.gGuessMode = guessModeFromSetting(mode);
    if (s.gGuessMark != 1) s.gGuessMark = 0;
    if (s.gEventsColour > 8) s.gEventsColour = 0;
    if (!isValidUserName(s.gUserName)) s.gUserName = QString::fromLatin1(kDefaultUserName);
    repairEventTexts(s);
    s.gEventsPalette = PaletteNumber(s.gEventsColour);
}

KindRange kindRange(const Settings& s) {
    return {s.gLetterRange, s.gNumberRange, SymbolSet::fromMask(s.gSymbolMask), s.gEventText};
}

void ReadSettingsFile(Settings& s, const QString& path) {
    const auto content = readFile(path, kMaxSettingsBytes);
    readSettingsText(s, content.value_or(QByteArray()));
}

QStringList settingsLines(const Settings& s) {
    auto q = [](const QString& t) { return QStringLiteral("\"%1\"").arg(t); };
    auto n = [](long v) { return QString::number(v); };
    QStringList lines{n(s.gColourOn),     n(s.gCoverOn),     n(s.gScoringOption), n(s.gMousebarsOn),
                      n(s.gClockOn),      n(s.gSoundsOn),    n(s.gSymbolMask),    n(s.gNumberRange),
                      n(s.gLetterRange),  n(s.gItemsIndex),  n(s.gTimingIndex),   n(s.gEventShow),
                      q(s.gEventLetter),  q(s.gEventNumber), q(s.gEventSymbol),   q(s.gEventText),
                      n(s.gEventsColour), q(s.gUserName)};
    const bool witness = !s.gWitness.isEmpty();
    const bool mark = s.gGuessMark == 1 || witness;
    if (s.gGuessMode != GuessMode::Clairvoyance || mark) lines << n(guessModeSetting(s.gGuessMode));
    if (mark) lines << n(s.gGuessMark);
    if (witness) lines << q(s.gWitness);
    return lines;
}

bool WriteSettingsFile(const Settings& s, const QString& path, QString* error) {
    const FileResult r = writeLines(path, settingsLines(s));
    if (!r.ok && error) *error = r.error;
    return r.ok;
}

} // namespace esp
