// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A test kind: Events, Letters, Numbers, Polygons or Symbols. What the
// program does differently from one kind to another is the kind's: its
// words and menu entry, how its items are answered and drawn, its scoring
// categories and their chances, how a raw draw becomes its target, how a
// typed answer is read, and what its record line, report and log hold and
// how they are read back. Each kind is one file (domain/kind*.cpp);
// testKind() turns the stored gTestType into its kind, and is the one
// switch on the kind: the rest of the program asks the kind.
#include "domain/state.h"
#include "domain/symbolset.h"

#include <QAnyStringView>
#include <QByteArrayView>
#include <QString>
#include <array>
#include <cstdint>
#include <optional>
#include <span>

namespace esp {

class RandomSource;

// Scoring categories, in the order of the summary's Totals boxes and of the
// record line's marks.
enum Category : int {
    TensDigit = 0,
    UnitsDigit = 1,
    LetterMatch = 2,
    SymbolMatch = 3,
    ColourMatch = 4
};
inline constexpr int kCategories = 5;
using Categories = std::span<const Category>;
// The category as the sealed log names its hits: "tens", "units",
// "letter", "symbol", "colour".
QString categoryWord(int category);

// How an item is answered.
enum class Answer {
    None,   // looked at only: no summary, record or log (Polygons)
    Image,  // an image and a colour guessed and scored (Letters, Numbers, Symbols)
    Moment, // a click when the hidden display is sensed, timed (Events)
};

// How an item is drawn. The drawings live on the display floor above this
// one; the item renderer keeps the one table that draws each
// (display/renderer.h, DrawItem).
enum class ItemDrawing { None, Polygon, Letter, Number, Symbol, Event };
inline constexpr int kItemDrawings = 6;

// The response bars an image is clicked on, beside the colour keys.
enum class ImageBars { None, LetterStrips, Symbols };

// What the settings choose that a kind's targets, answers and chances
// depend on (settings/settings.h makes it from the settings).
struct KindRange {
    int letterRange = 3; // the letter range setting (LetterRange)
    int numberRange = 1; // the number range setting (NumberRange)
    SymbolSet symbols = SymbolSet::all();
    QString eventText; // what an Events item shows
};

// A record line's target and answer images read back: the marks they call
// for, and where target and call lie among each category's choices (-1
// where not known: no answer given).
struct ReadImages {
    std::array<int, kCategories> marks{};
    std::array<int, kCategories> target{-1, -1, -1, -1, -1};
    std::array<int, kCategories> call{-1, -1, -1, -1, -1};
};

// What a kind is, as plain values.
struct KindTraits {
    std::int16_t type = IDLE;
    const char* word = "";        // in titles, the record file and the log: "LETTERS"
    const char* name = "";        // for people: "Letters"; empty for the Polygons test
    const char* menuName = "";    // the main window's menu entry: "mnuLetters"
    const char* menuCaption = ""; // "&Letters"
    Answer answer = Answer::None;
    ItemDrawing drawing = ItemDrawing::None;
    ImageBars bars = ImageBars::None;
    // The report's two heading lines: blanks before the first's text, the
    // first's text, the second.
    int reportBlanks = 0;
    const char* reportHead1 = "";
    const char* reportHead2 = "";
};

class TestKind {
public:
    explicit constexpr TestKind(const KindTraits& traits) : t_(traits) {}
    TestKind(const TestKind&) = delete;
    TestKind& operator=(const TestKind&) = delete;

    std::int16_t type() const { return t_.type; }
    QString word() const { return QString::fromLatin1(t_.word); }
    QLatin1StringView wordLatin1() const { return QLatin1StringView(t_.word); }
    QString name() const { return QString::fromLatin1(t_.name); }
    // The word and the name as the windows show them, in the user's language
    // ("BUCHSTABEN", "Buchstaben"); the files keep word() and name().
    QString titleWord() const;
    QString title() const;
    const char* menuName() const { return t_.menuName; }
    const char* menuCaption() const { return t_.menuCaption; }
    Answer answer() const { return t_.answer; }
    ItemDrawing drawing() const { return t_.drawing; }
    ImageBars bars() const { return t_.bars; }
    // A summary, the record file, the report and the sealed log keep its sets.
    bool recorded() const { return t_.answer != Answer::None; }
    // Its guesses are scored against chance.
    bool guessed() const { return t_.answer == Answer::Image; }
    // Its items are answered by their moment, and timed.
    bool timed() const { return t_.answer == Answer::Moment; }
    QString reportHead1() const;
    QString reportHead2() const { return QString::fromLatin1(t_.reportHead2); }

    // Categories and chances
    // The image categories marked on each item's row, in order.
    virtual Categories markColumns() const { return {}; }
    // Those scored under the range (a 10's digit only where there are two).
    virtual Categories categories(const KindRange&) const { return markColumns(); }
    // The category a plan counts (the letter, the symbol, the 1's digit);
    // -1 for a kind that takes no plan.
    virtual int planCategory() const { return -1; }
    // The equally likely choices of a guess in an image category under the
    // range; 0 where the category is not scored. (Colour is every guessed
    // kind's alike.)
    virtual int chance(int category, const KindRange& range) const;

    // Targets
    // The target a raw draw (0 .. kRawTargetRange - 1) becomes, with any
    // further draw it takes; nullopt keeps the raw draw (a kind that shows
    // it as drawn, or a range with no choice).
    virtual std::optional<std::int32_t> target(std::int32_t raw, const KindRange& range,
                                               RandomSource& random) const;

    // Answers
    // The image a typed answer (digits or a letter, at most two) names;
    // nullopt when it names none of the range.
    virtual std::optional<int> typedImage(const QString& typed, const KindRange& range) const;
    // The answers the range offers, and what types the n-th of them (0 ..).
    virtual int answerChoices(const KindRange& range) const;
    virtual QString typedAnswer(int n, const KindRange& range) const;
    // Said when the range offers no answer at all; empty when it cannot happen.
    virtual QString noChoicesText() const { return {}; }
    // An answer's image in the target's terms (letter number 1 as 'A').
    virtual std::int32_t answerAsTarget(std::int32_t image) const { return image; }
    // Whether an answer (in the target's terms) hits the target in an image
    // category: by default when both read as the same text.
    virtual bool hit(int category, std::int32_t target, std::int32_t answer) const;
    // The answer read back on the main window in the review pass (" 7").
    virtual QString answerCaption(int image) const;

    // Words
    // " [ A - E ] " in the test's title; empty where the title has none.
    virtual QString rangeTitle(const KindRange& range) const;
    // The record file's Range field ("[A-E]"), and the range read back.
    virtual QString rangeWord(const KindRange& range) const;
    virtual std::optional<KindRange> rangeFromWord(QByteArrayView word) const;
    // The range as the log, the trials file and a plan give it, from the
    // record's word ("[A-E]" -> "A-E"); read back from that form.
    virtual QString plainRange(const QString& rangeWord) const;
    virtual std::optional<KindRange> rangeFromPlain(const QString& plain) const;
    // A target as the summary, the record file and the report write it
    // ("A", "  7", "Heart"); empty where the kind shows none.
    virtual QString imageText(std::int32_t value) const;
    // A target as the log and the trials file name it ("A", "7", "3", the
    // event's seconds).
    virtual QString plainImage(std::int32_t value) const;
    // The log's images compared: whether the named guess hits the named
    // target in an image category (an empty guess is none given).
    virtual bool plainHit(int category, const QString& target, const QString& guess) const;
    // The record file's image of one the log names (a letter never given is "@").
    virtual QString recordImage(const QString& plain) const { return plain; }
    // A record line's target and answer images read back under the range;
    // false when they are not what the program writes.
    virtual bool readImages(QByteArrayView target, QByteArrayView answer, const KindRange& range,
                            ReadImages& out) const;

protected:
    ~TestKind() = default; // the kinds live as long as the program

private:
    KindTraits t_;
};

// The kind of a stored gTestType; a kind that does nothing for IDLE, CLOSED
// and any other value.
const TestKind& testKind(std::int16_t testType);
// The five kinds in the order the main window's menu lists them.
std::span<const TestKind* const> testKinds();
// The recorded kind a record file or log word names ("LETTERS"); nullptr
// for any other word.
const TestKind* recordedKind(QAnyStringView word);

// The number formed by the leading digits of a typed text; 0 when none.
int leadingNumber(const QString& typed);

// The kinds, each made in its own file.
const TestKind& eventsKind();
const TestKind& lettersKind();
const TestKind& numbersKind();
const TestKind& polygonsKind();
const TestKind& symbolsKind();

} // namespace esp
