// SPDX-License-Identifier: GPL-3.0-or-later
// The Symbols test: one of the chosen symbols, typed by its number or
// clicked on the symbol bar, with a colour.
#include "domain/kind.h"
#include "domain/recordwords.h"
#include "domain/testkinds.h"
#include "platform/services.h"

#include <QCoreApplication>
#include <QStringList>
#include <cstring>

namespace esp {

namespace {

// The only category this kind scores by itself; chance gives 0 for others.
constexpr Category kColumns[] = {SymbolMatch};

// The names are the translator's sources too (context esp::Symbol).
constexpr std::array<const char*, SymbolSet::kSymbols> kNames{
    QT_TRANSLATE_NOOP("esp::Symbol", "Heart"),   QT_TRANSLATE_NOOP("esp::Symbol", "Spade"),
    QT_TRANSLATE_NOOP("esp::Symbol", "Diamond"), QT_TRANSLATE_NOOP("esp::Symbol", "Club"),
    QT_TRANSLATE_NOOP("esp::Symbol", "Circle"),  QT_TRANSLATE_NOOP("esp::Symbol", "Triangle"),
    QT_TRANSLATE_NOOP("esp::Symbol", "Square"),  QT_TRANSLATE_NOOP("esp::Symbol", "Line"),
    QT_TRANSLATE_NOOP("esp::Symbol", "Star"),    QT_TRANSLATE_NOOP("esp::Symbol", "Infinity"),
    QT_TRANSLATE_NOOP("esp::Symbol", "Waves"),   QT_TRANSLATE_NOOP("esp::Symbol", "Cross")};

// The symbol a record file names: 1..12; 0 for none written; -1 when unknown.
int symbolOfName(QByteArrayView name) {
    // No name is a valid state, an item without an answer, and must stay apart from -1, which
    // makes readImages refuse the line.
    if (name.isEmpty()) return 0;
    // Made once: a record file asks this twice a line. Every name has up to
    // eight bytes, so one number each, all compared without a branch.
    struct Packed {
        qsizetype size;
        quint64 bytes;
    };
    // The table is built on the first call and kept; C++ guarantees that this happens once, even
    // with several threads.
    static const auto names = [] {
        std::array<Packed, SymbolSet::kSymbols> packed{};
        for (std::size_t s = 0; s < packed.size(); ++s) {
            const QByteArrayView n(kNames[s]);
            // packedWord gives 0 for a word of more than eight bytes, so a longer name could not
            // be told from another of its length.
            Q_ASSERT(n.size() <= 8);
            packed[s] = {n.size(), packedWord(n)};
        }
        return packed;
    }();
    // The size is compared as well as the bytes, because every word over eight bytes packs to 0
    // and the number alone would not tell them apart.
    const quint64 size = quint64(name.size()), bytes = packedWord(name);
    int found = -1;
    // The XORs are 0 only where size and bytes both agree. The loop runs through all the names
    // without stopping early; they differ from each other, so at most one sets the result. "Star",
    // at index 8, gives 9.
    for (std::size_t s = 0; s < names.size(); ++s)
        found =
            ((quint64(names[s].size) ^ size) | (names[s].bytes ^ bytes)) == 0 ? int(s) + 1 : found;
    return found;
}

// Sets the symbols alone; the other fields of the range keep their defaults.
KindRange rangeOf(SymbolSet symbols) {
    KindRange r;
    r.symbols = symbols;
    return r;
}

// Targets and answers are both symbol numbers from 1, with 0 for none, so they compare directly.
// Places within the chosen set are a separate count, which nth and placeOf translate; mixing the
// two would score the wrong symbol.
class SymbolsKind final : public TestKind {
public:
    constexpr SymbolsKind()
        : TestKind({SYMBOLS, QT_TRANSLATE_NOOP("esp::TestKind", "SYMBOLS"),
                    QT_TRANSLATE_NOOP("esp::TestKind", "Symbols"), "mnuSymbols",
                    QT_TRANSLATE_NOOP("esp::Menu", "&Symbols"), Answer::Image, ItemDrawing::Symbol,
                    ImageBars::Symbols, 41, "       Symbol    Colour",
                    "Item #   Actual Display    Your Selection       Match     Match"}) {}

    Categories markColumns() const override { return kColumns; }
    int planCategory() const override { return SymbolMatch; }
    int chance(int category, const KindRange& r) const override {
        return category == SymbolMatch ? r.symbols.count() : 0;
    }

    // Uniform among the chosen symbols: one exact draw of 1 in their number.
    std::optional<std::int32_t> target(std::int32_t, const KindRange& r,
                                       RandomSource& random) const override {
        const int count = r.symbols.count();
        // An empty set leaves nothing to draw from, so it is caught before below is asked for a
        // number under 0. With three symbols chosen, the draws 0, 1 and 2 each pick one of them.
        // The raw value is not used.
        if (count == 0) return std::nullopt;
        return r.symbols.nth(static_cast<int>(random.below(std::uint32_t(count))));
    }

    std::optional<int> typedImage(const QString& typed, const KindRange& r) const override {
        const int n = leadingNumber(typed);
        // Being a known symbol is not enough: with 1, 2 and 12 chosen, a typed "3" is refused.
        if (!r.symbols.contains(n)) return std::nullopt;
        return n;
    }
    int answerChoices(const KindRange& r) const override { return r.symbols.count(); }
    QString typedAnswer(int n, const KindRange& r) const override {
        return QString::number(r.symbols.nth(n));
    }
    QString noChoicesText() const override {
        return QCoreApplication::translate("esp::MainWindow",
                                           "          No Symbols selected !\n\n"
                                           "Click on 'Options' to choose some Symbols.");
    }

    QString rangeTitle(const KindRange& r) const override { return symbolRangeTitle(r.symbols); }
    QString rangeWord(const KindRange& r) const override { return symbolRangeWord(r.symbols); }
    // A set is played with one symbol at least.
    std::optional<KindRange> rangeFromWord(QByteArrayView word) const override {
        const auto symbols = symbolRangeFromWord(word);
        // "[]" is a well-formed word that symbolRangeFromWord reads as an empty set, so emptiness
        // needs its own test.
        if (!symbols || symbols->empty()) return std::nullopt;
        return rangeOf(*symbols);
    }
    // "1;2;12": the symbol numbers ascending.
    std::optional<KindRange> rangeFromPlain(const QString& plain) const override {
        SymbolSet symbols;
        int last = 0;
        // Splitting an empty text still gives one empty part, which numberFromWord refuses. An
        // empty set therefore cannot come out of this loop.
        for (const QString& number : plain.split(QLatin1Char(';'))) {
            const auto n = numberFromWord(number.toLatin1());
            // last starts at 0 and each number must exceed it, which refuses 0, repeats and wrong
            // order in one test: "2;1" fails at the 1.
            if (!n || *n <= last || *n > SymbolSet::kSymbols) return std::nullopt;
            last = int(*n);
            symbols = symbols.with(last);
        }
        return rangeOf(symbols);
    }
    QString imageText(std::int32_t symbol) const override { return SymbolName(symbol); }
    QString plainImage(std::int32_t symbol) const override { return QString::number(symbol); }
    // toInt gives 0 for an empty text, and SymbolName gives an empty name for 0. A missing answer
    // is thus written as a blank field, which symbolOfName reads back as 0.
    QString recordImage(const QString& plain) const override { return SymbolName(plain.toInt()); }
    bool readImages(QByteArrayView target, QByteArrayView answer, const KindRange& range,
                    ReadImages& out) const override {
        const SymbolSet& s = range.symbols;
        const int t = symbolOfName(target), u = symbolOfName(answer);
        // The target must be one of the set's symbols. The answer may be missing, but a named one
        // outside the set refuses the line, where Letters would take it as a miss.
        if (!s.contains(t) || (u != 0 && !s.contains(u))) return false;
        out.marks[SymbolMatch] = t == u;
        out.target[SymbolMatch] = s.placeOf(t);
        // With "Star" as target and no answer, t is 9 and u is 0: no mark, and a call of -1.
        out.call[SymbolMatch] = u != 0 ? s.placeOf(u) : -1;
        return true;
    }
};

} // namespace

// The untranslated name, as the record holds it; readImages matches on these exact names, so a
// translated one would not read back. The check guards the index, since symbols count from 1 and
// kNames from 0.
QString SymbolName(int symbol) {
    if (!SymbolSet::all().contains(symbol)) return {};
    return QString::fromLatin1(kNames[symbol - 1]);
}

// The name for the user's language, from the same table. It must not go into a record.
QString SymbolTitle(int symbol) {
    if (!SymbolSet::all().contains(symbol)) return {};
    return QCoreApplication::translate("esp::Symbol", kNames[symbol - 1]);
}

// Takes a recorded name rather than a number. A text that is not one of the names, an empty one
// included, comes back unchanged.
QString SymbolTitle(const QString& symbolName) {
    for (const char* name : kNames)
        if (symbolName == QLatin1String(name))
            return QCoreApplication::translate("esp::Symbol", name);
    return symbolName;
}

const TestKind& symbolsKind() {
    static const SymbolsKind kind;
    return kind;
}

} // namespace esp
