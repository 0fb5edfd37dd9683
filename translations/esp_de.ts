<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>esp::FiguresPanel</name>
    <message>
        <source>Test</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The test type and its choices, as the record file names them.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Guess</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>What was guessed: the letter, number digit, symbol or colour.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Items</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Items guessed at this chance.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Hits</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Items whose guess matched the target.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Expected</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Hits that guessing alone gives on average: items x chance.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>z</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Critical ratio: (hits - expected) / sqrt(items x chance x (1 - chance)).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>p</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Exact two-tailed binomial p: the chance of every result no more likely than yours, far below chance counted as much as far above.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bayes factor</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>How many times more likely your hits are if your hit rate could be anything from 0 to 1 than if it is chance. Above 3 favours a rate away from chance, below 1/3 favours chance.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>BF above</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The same, for a hit rate above chance only (any rate between chance and 1 equally likely): the test for ESP that scores above chance.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Previous</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Guesses that matched the previous item&apos;s target in the same set (displacement backwards), of the pairs of neighbouring items.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>p prev.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Exact two-tailed p of the hits on the previous target, at the same chance.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Next</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Guesses that matched the next item&apos;s target in the same set (displacement forwards), of the pairs of neighbouring items.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>p next</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Exact two-tailed p of the hits on the next target, at the same chance.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bias χ²</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Chi-square of how often each choice was called against calling all equally often: large when you have favourite calls.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>p bias</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Chance of a chi-square this large if every choice were called equally often (degrees of freedom: choices - 1).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>With bias</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Hits to be expected if your calls and the targets were unrelated, with the frequencies of each that were seen: the sum over choices of calls x targets / items.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>anecdotal evidence for a rate away from chance</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>anecdotal evidence for chance</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>moderate evidence for a rate away from chance</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>moderate evidence for chance</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>strong evidence for a rate away from chance</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>strong evidence for chance</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>very strong evidence for a rate away from chance</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>very strong evidence for chance</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>extreme evidence for a rate away from chance</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>extreme evidence for chance</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>, planned</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>, precognition</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1, %2 sets</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1, %2 sets under the plan %3, declared in the sealed log before its first set</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 guesses, %2 choices: chance of a hit 1 in %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 items in %2 sets</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Hit rate %1 %</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Chance of a hit: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 expected by chance</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 on %2 degrees of freedom, from %3 answered items</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 against %2 by chance alone</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1, %2: %3 hits against %4 by chance, but %5 to be expected from how often you called each choice and how often each came up. A favourite call meeting a favourite target explains this score; it is no sign of ESP.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Hover over a heading or a number to see what it means.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>What do these figures &amp;mean?</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>esp::HelpWindow</name>
    <message>
        <source>&amp;Contents</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Back</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>K.O.B.U.  ESP Help</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;h2&gt;Help not available&lt;/h2&gt;&lt;p&gt;The help file %1 could not be found.&lt;/p&gt;</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>esp::HistoryLoadPanel</name>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reading %1 ...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reading the record file %1 ...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reading the record files of %1 participants ...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reading was cancelled: nothing is shown. The record file is unchanged.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reading was cancelled: no participant was added.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>esp::HistoryPlot</name>
    <message>
        <source>Running total of hits above chance</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Your hits minus chance</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 of chance results</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 of chance results, the widest participant&apos;s</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>A line for each participant: their running total of hits above chance, set by set in their own record file&apos;s order. The shaded band is at each set the widest of the participants&apos; own %1 bands of chance, so a line outside it is outside its own band too.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sets, in the order of the record file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Hits above chance</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>esp::HistoryWindow</name>
    <message>
        <source>%1 set</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 sets</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 item</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 items</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Test</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Guess</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Chance</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sets</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Items</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Hits</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Expected</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Hit rate</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>z</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>p (two-tailed)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>1 in %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Chance of a result at least this far from chance, above or below: %1 (%2)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>History</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No sets have been recorded for %1 yet.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>History of %1: %2, %3, read from %4</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Totals</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Weight of evidence</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Events: %1, %2, mean time difference %3 seconds. Events have no chance rate of hits, so they cannot be tested against chance this way.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Running total of hits above chance:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Chance control</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>p is the exact two-tailed binomial probability: the total chance of every outcome no more likely than yours, so scoring far below chance counts as much as scoring far above it. z = (hits - expected) / sqrt(items x chance x (1 - chance)). The shaded band holds %1 of pure guessing (%2 standard deviations either side of zero). F1 explains every figure.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Run a chance control</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add participants...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add participants</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Record files (*.dat)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>A guesser who answers at random ran %1 sets of %2 items of each test at your current settings, through the same targets and scoring. In a fair program its p-values fall anywhere between 0 and 1: one in twenty falls below %3 by chance alone, but a value below %4 would point to a fault. Nothing was written to your files.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 guesses were refused by the entry rules: that is a fault.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>esp::OptionsDialog</name>
    <message>
        <source>Options Settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Save</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select All</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Clear All</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Defaults</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Colour</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cover</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Scoring</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Mousebars</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Clock</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sounds</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Precognition: targets drawn after the guess (Symbols, Letters, Numbers)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> Events Display </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Letter</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Number</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Symbol</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Colour :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> Symbols Selection </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> Timing (in seconds) </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> Numbers Range </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> Items per set</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> Letters Range </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>None</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>esp::ParticipantsBox</name>
    <message>
        <source>Participants</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Participant</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Test</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Guess</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Chance</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Items</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Hits</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>z</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>p (two-tailed)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pooled rows add the participants&apos; hits and items at the same chance (p is then the exact binomial probability of the sum); their z is Stouffer&apos;s Z, the participants&apos; z added and divided by the square root of their number.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>(file not read)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>1 in %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pooled (%1)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Z %1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>esp::PlanDialog</name>
    <message>
        <source>Declare a Plan</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Test:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Clairvoyance: targets drawn before the guess</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Precognition: targets drawn after the guess</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Mode:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Range and set size:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Sets planned:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Stop when BF10 (above) &amp;reaches:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Stop when BF10 (above) &amp;falls to:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> sets</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Looked at after &amp;every:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Declare</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The plan declared for %1 is sealed in the log and cannot be changed: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>[%1], %2 items a set</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Declare before the first set what you will test. The plan is sealed in the log and cannot be changed; only sets of its test, range, size and mode count toward it, and they are reported apart from the others. Leave a stopping point empty for none.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>[%1], %2 items a set (change them under Settings)</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>esp::RelaxPrompt</name>
    <message>
        <source>Ok. You&apos;ve set your options and selected a Test Type.

Take a moment now to get comfortable,

           and clear your mind.



When you&apos;re ready to proceed,

press any key, or click any mouse button.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>
