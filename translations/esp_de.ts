<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>DeclareText</name>
    <message>
        <source>A stopping point is a number such as 10, 0.1 or 1/10, or empty for none.</source>
        <translation>Ein Haltepunkt ist eine Zahl wie 10, 0.1 oder 1/10, oder leer für keinen.</translation>
    </message>
    <message>
        <source>A plan that counts colour hits needs Colour on in the settings.</source>
        <translation>Ein Plan, der Farbtreffer zählt, braucht Farbe in den Einstellungen.</translation>
    </message>
    <message>
        <source>The effect is a hit rate above chance, from 0 to what leaves the rate below 1.</source>
        <translation>Der Effekt ist eine Trefferquote über dem Zufall, von 0 bis zu dem, was die Quote unter 1 lässt.</translation>
    </message>
    <message>
        <source>The plan is declared</source>
        <translation>Der Plan ist festgelegt</translation>
    </message>
    <message>
        <source>The plan is sealed in the log and cannot be changed: %1.%2</source>
        <translation>Der Plan ist im Protokoll versiegelt und kann nicht geändert werden: %1.%2</translation>
    </message>
    <message>
        <source>%1. %2 of its sets done.</source>
        <translation>%1. %2 seiner Durchgänge sind absolviert.</translation>
    </message>
</context>
<context>
    <name>DesignText</name>
    <message>
        <source>plan: %1
</source>
        <translation>Plan: %1
</translation>
    </message>
    <message>
        <source>Monte Carlo: %1 runs of the plan&apos;s rule, seed %2

</source>
        <translation>Monte Carlo: %1 Läufe der Regel des Plans, Startwert %2

</translation>
    </message>
    <message>
        <source>pure guessing</source>
        <translation>reines Raten</translation>
    </message>
    <message>
        <source>effect +%1</source>
        <translation>Effekt +%1</translation>
    </message>
    <message>
        <source>hit rate</source>
        <translation>Trefferquote</translation>
    </message>
    <message>
        <source>stops at the upper point</source>
        <translation>stoppt am oberen Punkt</translation>
    </message>
    <message>
        <source>%1 (false positive)</source>
        <translation>%1 (falsch positiv)</translation>
    </message>
    <message>
        <source>%1 (power)</source>
        <translation>%1 (Teststärke)</translation>
    </message>
    <message>
        <source>stops at the lower point</source>
        <translation>stoppt am unteren Punkt</translation>
    </message>
    <message>
        <source>%1 (stops for chance)</source>
        <translation>%1 (stoppt für den Zufall)</translation>
    </message>
    <message>
        <source>plays all its sets</source>
        <translation>spielt alle Durchgänge</translation>
    </message>
    <message>
        <source>sets played on average</source>
        <translation>Durchgänge im Mittel</translation>
    </message>
    <message>
        <source>Without stopping points the plan plays all its %1 sets, whatever the hits.</source>
        <translation>Ohne Haltepunkte spielt der Plan alle seine %1 Durchgänge, wie auch immer die Treffer ausfallen.</translation>
    </message>
    <message>
        <source>Pure guessing reaches the upper point in %1 of plans (the false-positive rate) and takes %2 sets on average. A hit rate of %3 (%4 above chance) reaches it in %5 (the power), stops for chance in %6, and takes %7 sets on average. (%8 simulated runs, seed %9.)</source>
        <translation>Reines Raten erreicht den oberen Punkt in %1 der Pläne (die Falsch-positiv-Rate) und braucht im Mittel %2 Durchgänge. Eine Trefferquote von %3 (%4 über dem Zufall) erreicht ihn in %5 (die Teststärke), stoppt in %6 für den Zufall und braucht im Mittel %7 Durchgänge. (%8 simulierte Läufe, Startwert %9.)</translation>
    </message>
</context>
<context>
    <name>PlanLogText</name>
    <message>
        <source>open</source>
        <translation>offen</translation>
    </message>
    <message>
        <source>stopped at its upper stopping point</source>
        <translation>an seinem oberen Haltepunkt beendet</translation>
    </message>
    <message>
        <source>stopped at its lower stopping point</source>
        <translation>an seinem unteren Haltepunkt beendet</translation>
    </message>
    <message>
        <source>all its sets done</source>
        <translation>alle seine Durchgänge absolviert</translation>
    </message>
    <message>
        <source>Plan %1 (%2 [%3], %4, %5 items a set): %6 of %7 sets, %8 hits in %9 items (%10, its primary outcome), BF10 (above chance) %11 under its prior, %12, and %13 under the %14 one; %15. Its sets are the rows marked &quot;planned&quot; under Weight of evidence, its primary outcome first.</source>
        <translation>Plan %1 (%2 [%3], %4, %5 Versuche je Durchgang): %6 von %7 Durchgängen, %8 Treffer in %9 Versuchen (%10, sein primäres Ergebnis), BF10 (über dem Zufall) %11 unter seiner A-priori-Verteilung, %12, und %13 unter der Verteilung %14; %15. Seine Durchgänge sind die Zeilen mit „geplant“ unter Beweiskraft, sein primäres Ergebnis zuerst.</translation>
    </message>
    <message>
        <source>1 set was left in its live pass and is in no record file</source>
        <translation>1 Durchgang wurde während der Tipps verlassen und steht in keiner Ergebnisdatei</translation>
    </message>
    <message>
        <source>%1 sets were left in their live pass and are in no record file</source>
        <translation>%1 Durchgänge wurden während der Tipps verlassen und stehen in keiner Ergebnisdatei</translation>
    </message>
    <message>
        <source>1 set had its review pass left without its summary and is counted</source>
        <translation>bei 1 Durchgang wurde die Wiederholung ohne seine Übersicht verlassen; er zählt</translation>
    </message>
    <message>
        <source>%1 sets had their review pass left without their summary and are counted</source>
        <translation>bei %1 Durchgängen wurde die Wiederholung ohne ihre Übersicht verlassen; sie zählen</translation>
    </message>
    <message>
        <source>The sealed log says: %1 (esp --verify lists them).</source>
        <translation>Das versiegelte Protokoll sagt: %1 (esp --verify nennt sie).</translation>
    </message>
</context>
<context>
    <name>PlanText</name>
    <message>
        <source> (no mode stated)</source>
        <translation> (kein Modus angegeben)</translation>
    </message>
    <message>
        <source>A plan is for the Letters, Symbols or Numbers test.</source>
        <translation>Ein Plan gilt für den Test Buchstaben, Symbole oder Zahlen.</translation>
    </message>
    <message>
        <source>The plan&apos;s range offers fewer than two choices.</source>
        <translation>Der Bereich des Plans bietet weniger als zwei Möglichkeiten.</translation>
    </message>
    <message>
        <source>A set has from 1 to 20 items.</source>
        <translation>Ein Durchgang hat 1 bis 20 Versuche.</translation>
    </message>
    <message>
        <source>The number of sets is from 1 to 10000.</source>
        <translation>Die Zahl der Durchgänge liegt zwischen 1 und 10000.</translation>
    </message>
    <message>
        <source>The stopping points are looked at after every 1 to %1 sets.</source>
        <translation>Die Haltepunkte werden nach je 1 bis %1 Durchgängen geprüft.</translation>
    </message>
    <message>
        <source>The upper stopping point is a Bayes factor above 1.</source>
        <translation>Der obere Haltepunkt ist ein Bayes-Faktor über 1.</translation>
    </message>
    <message>
        <source>The lower stopping point is a Bayes factor between 0 and 1.</source>
        <translation>Der untere Haltepunkt ist ein Bayes-Faktor zwischen 0 und 1.</translation>
    </message>
    <message>
        <source>The first look comes after one set or more.</source>
        <translation>Die erste Prüfung kommt nach einem Durchgang oder mehr.</translation>
    </message>
    <message>
        <source>The small-effect prior&apos;s scale is above 0 and at most 1.</source>
        <translation>Die Skala der A-priori-Verteilung für kleine Effekte liegt über 0 und höchstens bei 1.</translation>
    </message>
    <message>
        <source>The upper stopping point is at least %1: with a lower one, pure guessing stops &quot;above chance&quot; too often (with 3, looked at after every set of 3, about one plan in six).</source>
        <translation>Der obere Haltepunkt ist mindestens %1: Mit einem niedrigeren stoppt reines Raten zu oft „über dem Zufall“ (mit 3, geprüft nach jedem Durchgang von 3, etwa jeder sechste Plan).</translation>
    </message>
    <message>
        <source>The lower stopping point is at most 1/%1: with a higher one, a small real effect stops &quot;for chance&quot; too often.</source>
        <translation>Der untere Haltepunkt ist höchstens 1/%1: Mit einem höheren stoppt ein kleiner echter Effekt zu oft „für den Zufall“.</translation>
    </message>
    <message>
        <source>The first look comes after at least %1 sets, so that one lucky set cannot end the plan.</source>
        <translation>Die erste Prüfung kommt nach mindestens %1 Durchgängen, damit nicht ein glücklicher Durchgang den Plan beenden kann.</translation>
    </message>
    <message>
        <source>The first look comes after at most the plan&apos;s %1 sets (and at least %2).</source>
        <translation>Die erste Prüfung kommt nach höchstens den %1 Durchgängen des Plans (und mindestens %2).</translation>
    </message>
    <message>
        <source>, stop when BF10 (above) &gt;= %1</source>
        <translation>, Stopp bei BF10 (darüber) &gt;= %1</translation>
    </message>
    <message>
        <source>, stop when BF10 (above) &lt;= %1</source>
        <translation>, Stopp bei BF10 (darüber) &lt;= %1</translation>
    </message>
    <message>
        <source>, first looked at after %1 sets, then every %2</source>
        <translation>, zuerst geprüft nach %1 Durchgängen, dann nach je %2</translation>
    </message>
    <message>
        <source>%1 [%2], %3, %4 items a set, at most %5 sets%6; primary outcome: %7 hits (chance 1 in %8); prior %9</source>
        <translation>%1 [%2], %3, %4 Versuche je Durchgang, höchstens %5 Durchgänge%6; primäres Ergebnis: Treffer bei %7 (Chance 1 von %8); A-priori-Verteilung %9</translation>
    </message>
    <message>
        <source>Plan: set %1 of %2</source>
        <translation>Plan: Durchgang %1 von %2</translation>
    </message>
    <message>
        <source>%1 hits in %2 items over %3 sets; under the %4 prior BF10 is %5</source>
        <translation>%1 Treffer in %2 Versuchen über %3 Durchgänge; unter der A-priori-Verteilung %4 ist BF10 %5</translation>
    </message>
    <message>
        <source>The plan has reached its upper stopping point: BF10 (above chance, its prior) is %1, at least %2 (%3). The plan is complete.</source>
        <translation>Der Plan hat seinen oberen Haltepunkt erreicht: BF10 (über dem Zufall, seine A-priori-Verteilung) ist %1, mindestens %2 (%3). Der Plan ist abgeschlossen.</translation>
    </message>
    <message>
        <source>The plan has reached its lower stopping point: BF10 (above chance, its prior) is %1, at most %2 (%3). The plan is complete.</source>
        <translation>Der Plan hat seinen unteren Haltepunkt erreicht: BF10 (über dem Zufall, seine A-priori-Verteilung) ist %1, höchstens %2 (%3). Der Plan ist abgeschlossen.</translation>
    </message>
    <message>
        <source>The plan&apos;s %1 sets are done: BF10 (above chance, its prior) is %2 (%3). The plan is complete.</source>
        <translation>Die %1 Durchgänge des Plans sind absolviert: BF10 (über dem Zufall, seine A-priori-Verteilung) ist %2 (%3). Der Plan ist abgeschlossen.</translation>
    </message>
</context>
<context>
    <name>WitnessText</name>
    <message>
        <source>Witness: sending...</source>
        <translation>Zeuge: wird gesendet...</translation>
    </message>
    <message>
        <source>Witness: published</source>
        <translation>Zeuge: veröffentlicht</translation>
    </message>
    <message>
        <source>Witness: not yet published; tried again later</source>
        <translation>Zeuge: noch nicht veröffentlicht; wird später erneut versucht</translation>
    </message>
    <message>
        <source>Witness: not yet published (%1); tried again later</source>
        <translation>Zeuge: noch nicht veröffentlicht (%1); wird später erneut versucht</translation>
    </message>
    <message>
        <source>Seal of this set:
%1</source>
        <translation>Siegel dieses Durchgangs:
%1</translation>
    </message>
    <message>
        <source>Note the seal down: esp --verify NAME.log --seal %1 checks it later.</source>
        <translation>Notieren Sie das Siegel: esp --verify NAME.log --seal %1 prüft es später.</translation>
    </message>
</context>
<context>
    <name>esp::About</name>
    <message>
        <source>Version %1</source>
        <translation>Version %1</translation>
    </message>
    <message>
        <source>Made by the K.O.B.U. ESP team</source>
        <translation>Erstellt vom K.O.B.U.-ESP-Team</translation>
    </message>
</context>
<context>
    <name>esp::Caption</name>
    <message>
        <source>Outside the plan</source>
        <translation>Außerhalb des Plans</translation>
    </message>
    <message>
        <source> [ Item%1 of %2 ] </source>
        <translation> [ Versuch%1 von %2 ] </translation>
    </message>
</context>
<context>
    <name>esp::Category</name>
    <message>
        <source>10&apos;s digit</source>
        <translation>Zehnerziffer</translation>
    </message>
    <message>
        <source>1&apos;s digit</source>
        <translation>Einerziffer</translation>
    </message>
    <message>
        <source>letter</source>
        <translation>Buchstabe</translation>
    </message>
    <message>
        <source>symbol</source>
        <translation>Symbol</translation>
    </message>
    <message>
        <source>colour</source>
        <translation>Farbe</translation>
    </message>
</context>
<context>
    <name>esp::Colour</name>
    <message>
        <source>Black</source>
        <translation>Schwarz</translation>
    </message>
    <message>
        <source>Brown</source>
        <translation>Braun</translation>
    </message>
    <message>
        <source>Blue</source>
        <translation>Blau</translation>
    </message>
    <message>
        <source>Magenta</source>
        <translation>Magenta</translation>
    </message>
    <message>
        <source>Green</source>
        <translation>Grün</translation>
    </message>
    <message>
        <source>Red</source>
        <translation>Rot</translation>
    </message>
    <message>
        <source>Yellow</source>
        <translation>Gelb</translation>
    </message>
    <message>
        <source>Grey</source>
        <translation>Grau</translation>
    </message>
</context>
<context>
    <name>esp::CommandLine</name>
    <message>
        <source>--report takes one or more record files</source>
        <translation>--report erwartet eine oder mehrere Ergebnisdateien</translation>
    </message>
    <message>
        <source>--verify takes NAME.log and, if you like, NAME.dat</source>
        <translation>--verify erwartet NAME.log und, wenn Sie wollen, NAME.dat</translation>
    </message>
    <message>
        <source>--export-trials takes one record file</source>
        <translation>--export-trials erwartet eine Ergebnisdatei</translation>
    </message>
    <message>
        <source>--history takes one or more record files</source>
        <translation>--history erwartet eine oder mehrere Ergebnisdateien</translation>
    </message>
    <message>
        <source>unexpected argument &apos;%1&apos;</source>
        <translation>unerwartetes Argument &apos;%1&apos;</translation>
    </message>
    <message>
        <source>cannot read %1</source>
        <translation>%1 kann nicht gelesen werden</translation>
    </message>
    <message>
        <source>%1 is not a sealed log: %2</source>
        <translation>%1 ist kein versiegeltes Protokoll: %2</translation>
    </message>
    <message>
        <source>%1 exists already; move it away first</source>
        <translation>%1 gibt es schon; verschieben Sie die Datei zuerst</translation>
    </message>
    <message>
        <source>%1 line %2 is not a record line</source>
        <translation>%1 Zeile %2 ist keine Ergebniszeile</translation>
    </message>
    <message>
        <source>cannot write %1: %2</source>
        <translation>%1 kann nicht geschrieben werden: %2</translation>
    </message>
    <message>
        <source>cannot read the record file &apos;%1&apos;</source>
        <translation>die Ergebnisdatei &apos;%1&apos; kann nicht gelesen werden</translation>
    </message>
    <message>
        <source>cannot read %1 to its end</source>
        <translation>%1 kann nicht bis zum Ende gelesen werden</translation>
    </message>
    <message>
        <source>%1 and %2 go one at a time</source>
        <translation>%1 und %2 gehen nur einzeln</translation>
    </message>
    <message>
        <source>--report-columns takes no file</source>
        <translation>--report-columns erwartet keine Datei</translation>
    </message>
    <message>
        <source>--design-plan takes TEST RANGE ITEMS SETS, for example letters A-E 20 100</source>
        <translation>--design-plan erwartet TEST BEREICH VERSUCHE DURCHGÄNGE, zum Beispiel letters A-E 20 100</translation>
    </message>
    <message>
        <source>--%1 goes with --%2</source>
        <translation>--%1 geht nur mit --%2</translation>
    </message>
    <message>
        <source>--witness: %1</source>
        <translation>--witness: %1</translation>
    </message>
    <message>
        <source>--seal takes %1 to 64 hex digits, as the Set Summary shows them</source>
        <translation>--seal erwartet %1 bis 64 Hexadezimalziffern, so wie die Übersicht des Durchgangs sie zeigt</translation>
    </message>
    <message>
        <source>--design-plan: %1</source>
        <translation>--design-plan: %1</translation>
    </message>
    <message>
        <source>ITEMS and SETS are whole numbers</source>
        <translation>ITEMS und SETS sind ganze Zahlen</translation>
    </message>
    <message>
        <source>a stopping point is a number such as 10, 0.1 or 1/10</source>
        <translation>ein Haltepunkt ist eine Zahl wie 10, 0.1 oder 1/10</translation>
    </message>
    <message>
        <source>--every and --first-look are whole numbers of sets, --runs from 1 to 1000000</source>
        <translation>--every und --first-look sind ganze Zahlen von Durchgängen, --runs von 1 bis 1000000</translation>
    </message>
    <message>
        <source>--prior is uniform or small</source>
        <translation>--prior ist uniform oder small</translation>
    </message>
    <message>
        <source>--primary is image or colour</source>
        <translation>--primary ist image oder colour</translation>
    </message>
    <message>
        <source>--effect is a hit rate above chance that leaves the rate below 1</source>
        <translation>--effect ist eine Trefferquote über dem Zufall, die die Quote unter 1 lässt</translation>
    </message>
    <message>
        <source>this plan could not be declared: %1</source>
        <translation>dieser Plan könnte nicht festgelegt werden: %1</translation>
    </message>
    <message>
        <source>the sealed log &apos;%1&apos; is given without its record file</source>
        <translation>das versiegelte Protokoll &apos;%1&apos; ist ohne seine Ergebnisdatei angegeben</translation>
    </message>
    <message>
        <source>cannot read the sealed log &apos;%1&apos;</source>
        <translation>das versiegelte Protokoll &apos;%1&apos; kann nicht gelesen werden</translation>
    </message>
    <message>
        <source>%1 rows written to %2, its columns described in %3</source>
        <translation>%1 Zeilen geschrieben in %2, ihre Spalten beschrieben in %3</translation>
    </message>
    <message>
        <source>From the sealed log beside it, for the %1 sets it holds: the set ids, starts and %2; left empty for any other set</source>
        <translation>Aus dem versiegelten Protokoll daneben, für die %1 Durchgänge, die es enthält: die Kennungen, Anfänge und %2 der Durchgänge; leer gelassen für jeden anderen Durchgang</translation>
    </message>
    <message>
        <source>Left empty, as a record file does not keep them: %1; the set starts without their offset from UTC, which it does not keep either</source>
        <translation>Leer gelassen, da eine Ergebnisdatei sie nicht enthält: %1; die Anfänge der Durchgänge ohne ihren Abstand zu UTC, den sie ebenso wenig enthält</translation>
    </message>
    <message>
        <source>note: %1</source>
        <translation>Hinweis: %1</translation>
    </message>
    <message>
        <source>--connect goes with --station participant</source>
        <translation>--connect gehört zu --station participant</translation>
    </message>
    <message>
        <source>--listen goes with --station experimenter</source>
        <translation>--listen gehört zu --station experimenter</translation>
    </message>
    <message>
        <source>--station participant takes --connect ADDRESS:PORT</source>
        <translation>--station participant braucht --connect ADRESSE:PORT</translation>
    </message>
    <message>
        <source>--station takes experimenter or participant</source>
        <translation>--station nimmt experimenter oder participant</translation>
    </message>
    <message>
        <source>--verify A.log --peer B.log takes the two stations&apos; logs and nothing else</source>
        <translation>--verify A.log --peer B.log nimmt die Protokolle der beiden Stationen und sonst nichts</translation>
    </message>
    <message>
        <source>the experimenter&apos;s station</source>
        <translation>der Station des Versuchsleiters</translation>
    </message>
    <message>
        <source>the participant&apos;s station</source>
        <translation>der Station des Teilnehmers</translation>
    </message>
    <message>
        <source>%1 is no log of a station pair: none of its sets was played at a station</source>
        <translation>%1 ist kein Protokoll eines Stationspaars: keiner seiner Durchgänge wurde an einer Station gespielt</translation>
    </message>
    <message>
        <source>%1 and %2 are both logs of %3; --peer takes the other station&apos;s</source>
        <translation>%1 und %2 sind beide Protokolle %3; --peer nimmt das der anderen Station</translation>
    </message>
</context>
<context>
    <name>esp::CoverWindow</name>
    <message>
        <source>CLEAR  ALL  00</source>
        <translation>ALLES  WEG  00</translation>
    </message>
</context>
<context>
    <name>esp::EspApplication</name>
    <message>
        <source>esp: the running copy opens History over the files</source>
        <translation>esp: das laufende Programm öffnet den Verlauf über den Dateien</translation>
    </message>
    <message>
        <source>esp: the running copy cannot open History: %1</source>
        <translation>esp: das laufende Programm kann den Verlauf nicht öffnen: %1</translation>
    </message>
    <message>
        <source>it is ending</source>
        <translation>es wird gerade beendet</translation>
    </message>
    <message>
        <source>its window &apos;%1&apos; is open; close it first</source>
        <translation>sein Fenster „%1“ ist offen; schließen Sie es zuerst</translation>
    </message>
    <message>
        <source>esp: the program runs already; start the station there (Options &gt; Station...)
</source>
        <translation>esp: das Programm läuft schon; starten Sie die Station dort (Optionen &gt; Station...)
</translation>
    </message>
</context>
<context>
    <name>esp::FiguresPanel</name>
    <message>
        <source>anecdotal evidence for a rate away from chance</source>
        <translation>anekdotische Evidenz für eine Quote abseits des Zufalls</translation>
    </message>
    <message>
        <source>anecdotal evidence for chance</source>
        <translation>anekdotische Evidenz für den Zufall</translation>
    </message>
    <message>
        <source>moderate evidence for a rate away from chance</source>
        <translation>mäßige Evidenz für eine Quote abseits des Zufalls</translation>
    </message>
    <message>
        <source>moderate evidence for chance</source>
        <translation>mäßige Evidenz für den Zufall</translation>
    </message>
    <message>
        <source>strong evidence for a rate away from chance</source>
        <translation>starke Evidenz für eine Quote abseits des Zufalls</translation>
    </message>
    <message>
        <source>strong evidence for chance</source>
        <translation>starke Evidenz für den Zufall</translation>
    </message>
    <message>
        <source>very strong evidence for a rate away from chance</source>
        <translation>sehr starke Evidenz für eine Quote abseits des Zufalls</translation>
    </message>
    <message>
        <source>very strong evidence for chance</source>
        <translation>sehr starke Evidenz für den Zufall</translation>
    </message>
    <message>
        <source>extreme evidence for a rate away from chance</source>
        <translation>extreme Evidenz für eine Quote abseits des Zufalls</translation>
    </message>
    <message>
        <source>extreme evidence for chance</source>
        <translation>extreme Evidenz für den Zufall</translation>
    </message>
    <message>
        <source>%1, %2 sets</source>
        <translation>%1, %2 Durchgänge</translation>
    </message>
    <message>
        <source>%1, %2 sets under the plan %3, declared in the sealed log before its first set</source>
        <translation>%1, %2 Durchgänge unter dem Plan %3, vor seinem ersten Durchgang im versiegelten Protokoll festgelegt</translation>
    </message>
    <message>
        <source>%1 guesses, %2 choices: chance of a hit 1 in %2</source>
        <translation>%1: Tipps unter %2 Möglichkeiten, Trefferwahrscheinlichkeit 1 von %2</translation>
    </message>
    <message>
        <source>%1 items in %2 sets</source>
        <translation>%1 Versuche in %2 Durchgängen</translation>
    </message>
    <message>
        <source>Hit rate %1 %</source>
        <translation>Trefferquote %1 %</translation>
    </message>
    <message>
        <source>Chance of a hit: %1</source>
        <translation>Trefferwahrscheinlichkeit: %1</translation>
    </message>
    <message>
        <source>%1, %2: %3 hits against %4 by chance, but %5 to be expected from how often you called each choice and how often each came up. A favourite call meeting a favourite target explains this score; it is no sign of ESP.</source>
        <translation>%1, %2: %3 Treffer gegenüber %4 nach Zufall, aber %5 zu erwarten danach, wie oft Sie jede Möglichkeit nannten und wie oft jede vorkam. Eine Lieblingsantwort, die auf ein häufiges Ziel trifft, erklärt dieses Ergebnis; es ist kein Zeichen von ASW.</translation>
    </message>
    <message>
        <source>Hover over a heading or a number to see what it means.</source>
        <translation>Zeigen Sie mit der Maus auf eine Überschrift oder eine Zahl, um zu sehen, was sie bedeutet.</translation>
    </message>
    <message>
        <source>What do these figures &amp;mean?</source>
        <translation>Was bedeuten diese &amp;Zahlen?</translation>
    </message>
    <message>
        <source>%1, %2 set</source>
        <translation>%1, %2 Durchgang</translation>
    </message>
    <message>
        <source>%1, %2 set under the plan %3, declared in the sealed log before its first set</source>
        <translation>%1, %2 Durchgang unter dem Plan %3, vor seinem ersten Durchgang im versiegelten Protokoll festgelegt</translation>
    </message>
    <message>
        <source>%1 items in %2 set</source>
        <translation>%1 Versuche in %2 Durchgang</translation>
    </message>
    <message>
        <source>, planned (primary)</source>
        <translation>, geplant (primär)</translation>
    </message>
    <message>
        <source>, planned (secondary)</source>
        <translation>, geplant (sekundär)</translation>
    </message>
    <message>
        <source>p = %1 (%2), exact binomial</source>
        <translation>p = %1 (%2), exakt binomial</translation>
    </message>
    <message>
        <source> (the plan&apos;s prior)</source>
        <translation> (die A-priori-Verteilung des Plans)</translation>
    </message>
    <message>
        <source>p = %1, %2</source>
        <translation>p = %1, %2</translation>
    </message>
    <message>
        <source>Test</source>
        <translation>Test</translation>
    </message>
    <message>
        <source>The test type and its choices, as the record file names them.</source>
        <translation>Die Testart und ihre Auswahl, wie die Ergebnisdatei sie nennt.</translation>
    </message>
    <message>
        <source>Guess</source>
        <translation>Tipp</translation>
    </message>
    <message>
        <source>What was guessed: the letter, number digit, symbol or colour.</source>
        <translation>Was getippt wurde: der Buchstabe, die Ziffer der Zahl, das Symbol oder die Farbe.</translation>
    </message>
    <message>
        <source>Items</source>
        <translation>Versuche</translation>
    </message>
    <message>
        <source>Items guessed at this chance.</source>
        <translation>Versuche mit dieser Trefferwahrscheinlichkeit.</translation>
    </message>
    <message>
        <source>Hits</source>
        <translation>Treffer</translation>
    </message>
    <message>
        <source>Items whose guess matched the target.</source>
        <translation>Versuche, deren Tipp das Ziel traf.</translation>
    </message>
    <message>
        <source>Expected</source>
        <translation>Erwartet</translation>
    </message>
    <message>
        <source>Hits that guessing alone gives on average: items x chance.</source>
        <translation>Treffer, die bloßes Raten im Mittel bringt: Versuche x Trefferwahrscheinlichkeit.</translation>
    </message>
    <message>
        <source>z</source>
        <translation>z</translation>
    </message>
    <message>
        <source>Critical ratio: (hits - expected) / sqrt(items x chance x (1 - chance)).</source>
        <translation>Kritischer Quotient: (Treffer - Erwartet) / sqrt(Versuche x Wahrscheinlichkeit x (1 - Wahrscheinlichkeit)).</translation>
    </message>
    <message>
        <source>p</source>
        <translation>p</translation>
    </message>
    <message>
        <source>Exact two-tailed binomial p: the chance of every result no more likely than yours, far below chance counted as much as far above.</source>
        <translation>Exaktes zweiseitiges binomiales p: die Wahrscheinlichkeit aller Ergebnisse, die nicht wahrscheinlicher sind als Ihres; weit unter dem Zufall zählt so viel wie weit darüber.</translation>
    </message>
    <message>
        <source>Bayes factor</source>
        <translation>Bayes-Faktor</translation>
    </message>
    <message>
        <source>How many times more likely your hits are if your hit rate could be anything from 0 to 1 than if it is chance. Above 3 favours a rate away from chance, below 1/3 favours chance.</source>
        <translation>Wie viel wahrscheinlicher Ihre Treffer sind, wenn Ihre Trefferquote jeden Wert von 0 bis 1 haben kann, als wenn sie dem Zufall entspricht. Über 3 spricht für eine Quote abseits des Zufalls, unter 1/3 für den Zufall.</translation>
    </message>
    <message>
        <source>BF above</source>
        <translation>BF darüber</translation>
    </message>
    <message>
        <source>The same, for a hit rate above chance only (any rate between chance and 1 equally likely): the test for ESP that scores above chance.</source>
        <translation>Dasselbe, nur für eine Trefferquote über dem Zufall (jede Quote zwischen Zufall und 1 gleich wahrscheinlich): der Test auf ASW, die über dem Zufall trifft.</translation>
    </message>
    <message>
        <source>BF small</source>
        <translation>BF klein</translation>
    </message>
    <message>
        <source>The same again, with the weight on small effects: a half-normal above chance of scale 0.05, as the effects reported for guessing tests are a few points. Where it and BF above disagree, the answer depends on how large an effect you expected: see the help.</source>
        <translation>Noch einmal dasselbe, mit dem Gewicht auf kleinen Effekten: eine Halbnormalverteilung über dem Zufall mit Skala 0,05, da die für Ratetests berichteten Effekte wenige Prozentpunkte betragen. Wo es und BF darüber nicht übereinstimmen, hängt die Antwort davon ab, wie groß Sie den Effekt erwartet haben: siehe die Hilfe.</translation>
    </message>
    <message>
        <source>Previous</source>
        <translation>Vorheriges</translation>
    </message>
    <message>
        <source>Guesses that matched the previous item&apos;s target in the same set (displacement backwards), of the pairs of neighbouring items.</source>
        <translation>Tipps, die das Ziel des vorherigen Versuchs im selben Durchgang trafen (Verschiebung nach hinten), von den Paaren benachbarter Versuche.</translation>
    </message>
    <message>
        <source>p prev.</source>
        <translation>p vorh.</translation>
    </message>
    <message>
        <source>Exact two-tailed p of the hits on the previous target, at the same chance.</source>
        <translation>Exaktes zweiseitiges p der Treffer auf das vorherige Ziel, bei derselben Wahrscheinlichkeit.</translation>
    </message>
    <message>
        <source>Next</source>
        <translation>Nächstes</translation>
    </message>
    <message>
        <source>Guesses that matched the next item&apos;s target in the same set (displacement forwards), of the pairs of neighbouring items.</source>
        <translation>Tipps, die das Ziel des nächsten Versuchs im selben Durchgang trafen (Verschiebung nach vorn), von den Paaren benachbarter Versuche.</translation>
    </message>
    <message>
        <source>p next</source>
        <translation>p nächst.</translation>
    </message>
    <message>
        <source>Exact two-tailed p of the hits on the next target, at the same chance.</source>
        <translation>Exaktes zweiseitiges p der Treffer auf das nächste Ziel, bei derselben Wahrscheinlichkeit.</translation>
    </message>
    <message>
        <source>Bias χ²</source>
        <translation>Tendenz χ²</translation>
    </message>
    <message>
        <source>Chi-square of how often each choice was called against calling all equally often: large when you have favourite calls.</source>
        <translation>Chi-Quadrat dafür, wie oft jede Möglichkeit genannt wurde, gegenüber gleich häufigem Nennen aller: groß, wenn Sie Lieblingsantworten haben.</translation>
    </message>
    <message>
        <source>p bias</source>
        <translation>p Tendenz</translation>
    </message>
    <message>
        <source>Chance of calls this uneven if every choice were called equally often: from the chi-square (degrees of freedom: choices - 1) when every choice expects at least 5 calls, else from the multinomial itself (exact, or by Monte Carlo where the tables of counts are too many).</source>
        <translation>Wahrscheinlichkeit so ungleicher Antworten, wenn jede Möglichkeit gleich oft genannt würde: aus dem Chi-Quadrat (Freiheitsgrade: Möglichkeiten - 1), wenn jede Möglichkeit mindestens 5 Antworten erwartet, sonst aus der Multinomialverteilung selbst (exakt, oder per Monte Carlo, wo es zu viele Zähltabellen gibt).</translation>
    </message>
    <message>
        <source>With bias</source>
        <translation>Mit Tendenz</translation>
    </message>
    <message>
        <source>Hits to be expected if your calls and the targets were unrelated, with the frequencies of each that were seen: the sum over choices of calls x targets / items.</source>
        <translation>Zu erwartende Treffer, wenn Ihre Antworten und die Ziele nichts miteinander zu tun hätten, bei den beobachteten Häufigkeiten beider: die Summe über die Möglichkeiten von Antworten x Zielen / Versuche.</translation>
    </message>
    <message>
        <source>%1 expected by chance</source>
        <translation>%1 nach Zufall erwartet</translation>
    </message>
    <message>
        <source>%1 on %2 degrees of freedom, from %3 answered items</source>
        <translation>%1 bei %2 Freiheitsgraden, aus %3 beantworteten Versuchen</translation>
    </message>
    <message>
        <source>%1 against %2 by chance alone</source>
        <translation>%1 gegenüber %2 bei reinem Zufall</translation>
    </message>
    <message>
        <source>, practice (cover off)</source>
        <translation>, Übung (ohne Abdeckung)</translation>
    </message>
</context>
<context>
    <name>esp::Files</name>
    <message>
        <source>it is not a regular file</source>
        <translation>sie ist keine gewöhnliche Datei</translation>
    </message>
    <message>
        <source>it is a symbolic link; only a regular file is written to</source>
        <translation>sie ist ein symbolischer Link; geschrieben wird nur in eine gewöhnliche Datei</translation>
    </message>
    <message>
        <source>the file could not be cut back to its old length</source>
        <translation>die Datei konnte nicht auf ihre alte Länge gekürzt werden</translation>
    </message>
</context>
<context>
    <name>esp::GuessMode</name>
    <message>
        <source>precognition</source>
        <translation>Präkognition</translation>
    </message>
    <message>
        <source>clairvoyance</source>
        <translation>Hellsehen</translation>
    </message>
    <message>
        <source>Clairvoyance: targets drawn before the guess</source>
        <translation>Hellsehen: Ziele vor dem Tipp gezogen</translation>
    </message>
    <message>
        <source>Precognition: targets drawn after the guess</source>
        <translation>Präkognition: Ziele nach dem Tipp gezogen</translation>
    </message>
    <message>
        <source>telepathy</source>
        <translation>Telepathie</translation>
    </message>
    <message>
        <source>Telepathy: a sender sees each target</source>
        <translation>Telepathie: ein Sender sieht jedes Ziel</translation>
    </message>
    <message>
        <source>remote clairvoyance</source>
        <translation>Hellsehen aus der Ferne</translation>
    </message>
</context>
<context>
    <name>esp::HelpWindow</name>
    <message>
        <source>&amp;Contents</source>
        <translation>&amp;Inhalt</translation>
    </message>
    <message>
        <source>&amp;Back</source>
        <translation>&amp;Zurück</translation>
    </message>
    <message>
        <source>K.O.B.U.  ESP Help</source>
        <translation>K.O.B.U.  ESP Hilfe</translation>
    </message>
    <message>
        <source>&lt;h2&gt;Help not available&lt;/h2&gt;&lt;p&gt;The help file %1 could not be found.&lt;/p&gt;</source>
        <translation>&lt;h2&gt;Hilfe nicht verfügbar&lt;/h2&gt;&lt;p&gt;Die Hilfedatei %1 wurde nicht gefunden.&lt;/p&gt;</translation>
    </message>
</context>
<context>
    <name>esp::HistoryHandOver</name>
    <message>
        <source>a set is running; ask again once it is over</source>
        <translation>ein Durchgang läuft; fragen Sie noch einmal, wenn er vorbei ist</translation>
    </message>
</context>
<context>
    <name>esp::HistoryLoadPanel</name>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Reading %1 ...</source>
        <translation>%1 wird gelesen ...</translation>
    </message>
    <message>
        <source>Reading the record file %1 ...</source>
        <translation>Die Ergebnisdatei %1 wird gelesen ...</translation>
    </message>
    <message>
        <source>Reading the record files of %1 participants ...</source>
        <translation>Die Ergebnisdateien von %1 Teilnehmern werden gelesen ...</translation>
    </message>
    <message>
        <source>Reading was cancelled: nothing is shown. The record file is unchanged.</source>
        <translation>Das Lesen wurde abgebrochen: Es wird nichts angezeigt. Die Ergebnisdatei ist unverändert.</translation>
    </message>
    <message>
        <source>Reading was cancelled: no participant was added.</source>
        <translation>Das Lesen wurde abgebrochen: Kein Teilnehmer wurde hinzugefügt.</translation>
    </message>
</context>
<context>
    <name>esp::HistoryPlot</name>
    <message>
        <source>Running total of hits above chance</source>
        <translation>Laufende Summe der Treffer über dem Zufall</translation>
    </message>
    <message>
        <source>Your hits minus chance</source>
        <translation>Ihre Treffer minus Zufall</translation>
    </message>
    <message>
        <source>%1 of chance results</source>
        <translation>%1 der Zufallsergebnisse</translation>
    </message>
    <message>
        <source>%1 of chance results, the widest participant&apos;s</source>
        <translation>%1 der Zufallsergebnisse, das breiteste der Teilnehmer</translation>
    </message>
    <message>
        <source>A line for each participant: their running total of hits above chance, set by set in their own record file&apos;s order. The shaded band is at each set the widest of the participants&apos; own %1 bands of chance, so a line outside it is outside its own band too.</source>
        <translation>Eine Linie je Teilnehmer: seine laufende Summe der Treffer über dem Zufall, Durchgang für Durchgang in der Reihenfolge seiner eigenen Ergebnisdatei. Das schattierte Band ist bei jedem Durchgang das breiteste der eigenen %1-Zufallsbänder der Teilnehmer; eine Linie außerhalb davon liegt also auch außerhalb ihres eigenen Bandes.</translation>
    </message>
    <message>
        <source>Sets, in the order of the record file</source>
        <translation>Durchgänge, in der Reihenfolge der Ergebnisdatei</translation>
    </message>
    <message>
        <source>Hits above chance</source>
        <translation>Treffer über dem Zufall</translation>
    </message>
</context>
<context>
    <name>esp::HistoryWindow</name>
    <message>
        <source>%1 set</source>
        <translation>%1 Durchgang</translation>
    </message>
    <message>
        <source>%1 sets</source>
        <translation>%1 Durchgänge</translation>
    </message>
    <message>
        <source>%1 item</source>
        <translation>%1 Versuch</translation>
    </message>
    <message>
        <source>%1 items</source>
        <translation>%1 Versuche</translation>
    </message>
    <message>
        <source>Test</source>
        <translation>Test</translation>
    </message>
    <message>
        <source>Guess</source>
        <translation>Tipp</translation>
    </message>
    <message>
        <source>Chance</source>
        <translation>Chance</translation>
    </message>
    <message>
        <source>Sets</source>
        <translation>Durchgänge</translation>
    </message>
    <message>
        <source>Items</source>
        <translation>Versuche</translation>
    </message>
    <message>
        <source>Hits</source>
        <translation>Treffer</translation>
    </message>
    <message>
        <source>Expected</source>
        <translation>Erwartet</translation>
    </message>
    <message>
        <source>Hit rate</source>
        <translation>Trefferquote</translation>
    </message>
    <message>
        <source>z</source>
        <translation>z</translation>
    </message>
    <message>
        <source>p (two-tailed)</source>
        <translation>p (zweiseitig)</translation>
    </message>
    <message>
        <source>1 in %1</source>
        <translation>1 von %1</translation>
    </message>
    <message>
        <source>Chance of a result at least this far from chance, above or below: %1 (%2)</source>
        <translation>Wahrscheinlichkeit eines Ergebnisses, das mindestens so weit vom Zufall abweicht, nach oben oder unten: %1 (%2)</translation>
    </message>
    <message>
        <source>History</source>
        <translation>Verlauf</translation>
    </message>
    <message>
        <source>No sets have been recorded for %1 yet.</source>
        <translation>Für %1 wurden noch keine Durchgänge aufgezeichnet.</translation>
    </message>
    <message>
        <source>History of %1: %2, %3, read from %4</source>
        <translation>Verlauf von %1: %2, %3, gelesen aus %4</translation>
    </message>
    <message>
        <source>&amp;Totals</source>
        <translation>&amp;Summen</translation>
    </message>
    <message>
        <source>&amp;Weight of evidence</source>
        <translation>&amp;Beweiskraft</translation>
    </message>
    <message>
        <source>Events: %1, %2, mean time difference %3 seconds. Events have no chance rate of hits, so they cannot be tested against chance this way.</source>
        <translation>Ereignisse: %1, %2, mittlere Zeitdifferenz %3 Sekunden. Ereignisse haben keine Trefferwahrscheinlichkeit nach Zufall und lassen sich so nicht gegen den Zufall prüfen.</translation>
    </message>
    <message>
        <source>Running total of hits above chance:</source>
        <translation>Laufende Summe der Treffer über dem Zufall:</translation>
    </message>
    <message>
        <source>Chance control</source>
        <translation>Zufallskontrolle</translation>
    </message>
    <message>
        <source>p is the exact two-tailed binomial probability: the total chance of every outcome no more likely than yours, so scoring far below chance counts as much as scoring far above it. z = (hits - expected) / sqrt(items x chance x (1 - chance)). The shaded band holds %1 of pure guessing (%2 standard deviations either side of zero). F1 explains every figure.</source>
        <translation>p ist die exakte zweiseitige Binomialwahrscheinlichkeit: die Gesamtwahrscheinlichkeit aller Ergebnisse, die nicht wahrscheinlicher sind als Ihres; weit unter dem Zufall zählt also so viel wie weit darüber. z = (Treffer - Erwartet) / sqrt(Versuche x Wahrscheinlichkeit x (1 - Wahrscheinlichkeit)). Das schattierte Band enthält %1 der Ergebnisse reinen Ratens (%2 Standardabweichungen zu beiden Seiten der Null). F1 erklärt jede Zahl.</translation>
    </message>
    <message>
        <source>Run a chance control</source>
        <translation>Zufallskontrolle starten</translation>
    </message>
    <message>
        <source>Add participants...</source>
        <translation>Teilnehmer hinzufügen...</translation>
    </message>
    <message>
        <source>Add participants</source>
        <translation>Teilnehmer hinzufügen</translation>
    </message>
    <message>
        <source>Record files (*.dat)</source>
        <translation>Ergebnisdateien (*.dat)</translation>
    </message>
    <message>
        <source>A guesser who answers at random ran %1 sets of %2 items of each test at your current settings, through the same targets and scoring. In a fair program its p-values fall anywhere between 0 and 1: one in twenty falls below %3 by chance alone, but a value below %4 would point to a fault. Nothing was written to your files.</source>
        <translation>Ein Rater, der zufällig antwortet, hat %1 Durchgänge zu %2 Versuchen jedes Tests mit Ihren jetzigen Einstellungen absolviert, mit denselben Zielen und derselben Auswertung. In einem fehlerfreien Programm liegen seine p-Werte irgendwo zwischen 0 und 1: Jeder zwanzigste liegt allein durch Zufall unter %3, ein Wert unter %4 aber wiese auf einen Fehler hin. In Ihre Dateien wurde nichts geschrieben.</translation>
    </message>
    <message>
        <source>%1 guesses were refused by the entry rules: that is a fault.</source>
        <translation>%1 Tipps wurden von den Eingaberegeln abgewiesen: Das ist ein Fehler.</translation>
    </message>
    <message>
        <source>less than 1 %</source>
        <translation>weniger als 1 %</translation>
    </message>
    <message>
        <source>%1 and %2 more</source>
        <translation>%1 und %2 weitere</translation>
    </message>
    <message>
        <source>1 line could not be read: line %1.</source>
        <translation>1 Zeile konnte nicht gelesen werden: Zeile %1.</translation>
    </message>
    <message>
        <source>%1 lines could not be read: lines %2.</source>
        <translation>%1 Zeilen konnten nicht gelesen werden: Zeilen %2.</translation>
    </message>
    <message>
        <source>1 set was written again with the same start (after View Set or Summary); each set is counted once.</source>
        <translation>1 Durchgang wurde mit demselben Beginn noch einmal geschrieben (nach Durchgang ansehen oder Übersicht); jeder Durchgang zählt einmal.</translation>
    </message>
    <message>
        <source>%1 sets were written again with the same start (after View Set or Summary); each set is counted once.</source>
        <translation>%1 Durchgänge wurden mit demselben Beginn noch einmal geschrieben (nach Durchgang ansehen oder Übersicht); jeder Durchgang zählt einmal.</translation>
    </message>
    <message>
        <source>Do not single out your best set: %1 on %2 (%3 %4 hits in %5 items, %6 on its own) is the best of %7 sets, and among %7 sets one as good turns up by chance %8 of the time. The verdict is the total, not the best set.</source>
        <translation>Heben Sie nicht Ihren besten Durchgang hervor: %1 am %2 (%3 Treffer bei %4 in %5 Versuchen, für sich allein %6) ist der beste von %7 Durchgängen, und unter %7 Durchgängen kommt ein ebenso guter in %8 der Fälle durch Zufall vor. Es zählt die Summe, nicht der beste Durchgang.</translation>
    </message>
    <message>
        <source>quit at item %1</source>
        <translation>beendet bei Versuch %1</translation>
    </message>
    <message>
        <source>exited at item %1</source>
        <translation>abgebrochen bei Versuch %1</translation>
    </message>
    <message>
        <source>sealed</source>
        <translation>versiegelt</translation>
    </message>
    <message>
        <source>incomplete</source>
        <translation>unvollständig</translation>
    </message>
    <message>
        <source>FAILED</source>
        <translation>FEHLGESCHLAGEN</translation>
    </message>
    <message>
        <source>The sealed log %1 cannot be read.</source>
        <translation>Das versiegelte Protokoll %1 kann nicht gelesen werden.</translation>
    </message>
    <message>
        <source>The sealed log %1 does not verify: line %2: %3.</source>
        <translation>Das versiegelte Protokoll %1 ist nicht stimmig: Zeile %2: %3.</translation>
    </message>
    <message>
        <source>Seal of the last set: %1 (set %2, %3). esp --verify %4 checks the whole log and prints the seal in full.</source>
        <translation>Siegel des letzten Durchgangs: %1 (Durchgang %2, %3). esp --verify %4 prüft das ganze Protokoll und gibt das Siegel vollständig aus.</translation>
    </message>
    <message>
        <source>1 set was played with the cover off</source>
        <translation>1 Durchgang wurde ohne Abdeckung gespielt</translation>
    </message>
    <message>
        <source>%1 sets were played with the cover off</source>
        <translation>%1 Durchgänge wurden ohne Abdeckung gespielt</translation>
    </message>
    <message>
        <source>: with the targets in sight, such sets are practice. Their rows are marked practice and kept apart; they are in no other row, in neither the running total nor the best set.</source>
        <translation>: mit den Zielen in Sicht sind solche Durchgänge Übung. Ihre Zeilen sind als Übung gekennzeichnet und getrennt; sie stehen in keiner anderen Zeile, weder in der laufenden Summe noch im besten Durchgang.</translation>
    </message>
    <message>
        <source>, practice (cover off)</source>
        <translation>, Übung (ohne Abdeckung)</translation>
    </message>
    <message>
        <source>The record file %1 cannot be read.</source>
        <translation>Die Ergebnisdatei %1 kann nicht gelesen werden.</translation>
    </message>
    <message>
        <source>Given more than once, and counted once: %1.</source>
        <translation>Mehr als einmal angegeben und einmal gezählt: %1.</translation>
    </message>
    <message>
        <source>, planned</source>
        <translation>, geplant</translation>
    </message>
</context>
<context>
    <name>esp::MainWindow</name>
    <message>
        <source>We have a problem here.</source>
        <translation>Hier gibt es ein Problem.</translation>
    </message>
    <message>
        <source>          No Symbols selected !

Click on &apos;Options&apos; to choose some Symbols.</source>
        <translation>          Keine Symbole ausgewählt!

Klicken Sie auf „Optionen“, um Symbole auszuwählen.</translation>
    </message>
    <message>
        <source>Your response was</source>
        <translation>Ihre Antwort war</translation>
    </message>
    <message>
        <source>Your colour selection was</source>
        <translation>Ihre Farbwahl war</translation>
    </message>
    <message>
        <source>hh:mm AP</source>
        <extracomment>The clock&apos;s format (QTime::toString): a 24-hour clock is &quot;HH:mm&quot;.</extracomment>
        <translation>HH:mm</translation>
    </message>
</context>
<context>
    <name>esp::Menu</name>
    <message>
        <source>&amp;Exit Set     </source>
        <translation>Durchgang &amp;abbrechen     </translation>
    </message>
    <message>
        <source>&amp;Next Set     </source>
        <translation>&amp;Nächster Durchgang     </translation>
    </message>
    <message>
        <source>&amp;Summary     </source>
        <translation>&amp;Übersicht     </translation>
    </message>
    <message>
        <source>&amp;Main Menu     </source>
        <translation>&amp;Hauptmenü     </translation>
    </message>
    <message>
        <source>&amp;Quit  </source>
        <translation>Been&amp;den  </translation>
    </message>
    <message>
        <source>&amp;Options  </source>
        <translation>&amp;Optionen  </translation>
    </message>
    <message>
        <source>&amp;Settings...</source>
        <translation>&amp;Einstellungen...</translation>
    </message>
    <message>
        <source>&amp;Change Username</source>
        <translation>&amp;Benutzername ändern</translation>
    </message>
    <message>
        <source>&amp;History...</source>
        <translation>&amp;Verlauf...</translation>
    </message>
    <message>
        <source>&amp;Declare a Plan...</source>
        <translation>&amp;Plan festlegen...</translation>
    </message>
    <message>
        <source>&amp;Help  </source>
        <translation>&amp;Hilfe  </translation>
    </message>
    <message>
        <source>&amp;Contents</source>
        <translation>&amp;Inhalt</translation>
    </message>
    <message>
        <source>&amp;About...</source>
        <translation>&amp;Über...</translation>
    </message>
    <message>
        <source>&amp;Events</source>
        <translation>&amp;Ereignisse</translation>
    </message>
    <message>
        <source>&amp;Letters</source>
        <translation>&amp;Buchstaben</translation>
    </message>
    <message>
        <source>&amp;Numbers</source>
        <translation>&amp;Zahlen</translation>
    </message>
    <message>
        <source>&amp;Polygons</source>
        <translation>&amp;Polygone</translation>
    </message>
    <message>
        <source>&amp;Symbols</source>
        <translation>&amp;Symbole</translation>
    </message>
    <message>
        <source>&amp;Exit Set</source>
        <translation>Durchgang &amp;abbrechen</translation>
    </message>
    <message>
        <source>&amp;View Set     </source>
        <translation>Durchgang an&amp;sehen     </translation>
    </message>
    <message>
        <source>S&amp;tation...</source>
        <translation>S&amp;tation...</translation>
    </message>
</context>
<context>
    <name>esp::Odds</name>
    <message>
        <source>likely</source>
        <translation>häufig</translation>
    </message>
    <message>
        <source>1 in %1</source>
        <translation>1 von %1</translation>
    </message>
    <message>
        <source>1 in %1k</source>
        <translation>1 von %1k</translation>
    </message>
    <message>
        <source>1 in %1M</source>
        <translation>1 von %1M</translation>
    </message>
    <message>
        <source>1 in 10^%1</source>
        <translation>1 von 10^%1</translation>
    </message>
    <message>
        <source>1 in more than 10^300</source>
        <translation>1 von mehr als 10^300</translation>
    </message>
</context>
<context>
    <name>esp::Options</name>
    <message>
        <source>The witness address &quot;%1&quot; is not taken: %2.

The witness stays as it was.</source>
        <translation>Die Adresse des Zeugen „%1“ wird nicht übernommen: %2.

Der Zeuge bleibt, wie er war.</translation>
    </message>
</context>
<context>
    <name>esp::OptionsDialog</name>
    <message>
        <source>Options Settings</source>
        <translation>Einstellungen</translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>&amp;Save</source>
        <translation>&amp;Speichern</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation>&amp;Abbrechen</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Hilfe</translation>
    </message>
    <message>
        <source>Select All</source>
        <translation>Alle</translation>
    </message>
    <message>
        <source>Clear All</source>
        <translation>Keine</translation>
    </message>
    <message>
        <source>Defaults</source>
        <translation>Standard</translation>
    </message>
    <message>
        <source>Colour</source>
        <translation>Farbe</translation>
    </message>
    <message>
        <source>Cover</source>
        <translation>Abdecken</translation>
    </message>
    <message>
        <source>Scoring</source>
        <translation>Auswertung</translation>
    </message>
    <message>
        <source>Mousebars</source>
        <translation>Mausleisten</translation>
    </message>
    <message>
        <source>Clock</source>
        <translation>Uhr</translation>
    </message>
    <message>
        <source>Sounds</source>
        <translation>Töne</translation>
    </message>
    <message>
        <source> Events Display </source>
        <translation> Ereignisanzeige </translation>
    </message>
    <message>
        <source>Letter</source>
        <translation>Buchstabe</translation>
    </message>
    <message>
        <source>Number</source>
        <translation>Zahl</translation>
    </message>
    <message>
        <source>Symbol</source>
        <translation>Symbol</translation>
    </message>
    <message>
        <source>Colour :</source>
        <translation>Farbe :</translation>
    </message>
    <message>
        <source> Symbols Selection </source>
        <translation> Symbolauswahl </translation>
    </message>
    <message>
        <source> Timing (in seconds) </source>
        <translation> Zeitlimit (in Sekunden) </translation>
    </message>
    <message>
        <source> Numbers Range </source>
        <translation> Zahlenbereich </translation>
    </message>
    <message>
        <source> Items per set</source>
        <translation> Versuche je Durchgang</translation>
    </message>
    <message>
        <source> Letters Range </source>
        <translation> Buchstabenbereich </translation>
    </message>
    <message>
        <source>None</source>
        <translation>Keins</translation>
    </message>
    <message>
        <source>The settings could not be saved to the file
%1</source>
        <translation>Die Einstellungen konnten nicht gespeichert werden in der Datei
%1</translation>
    </message>
    <message>
        <source>The new settings stay in force until the program ends.</source>
        <translation>Die neuen Einstellungen gelten, bis das Programm endet.</translation>
    </message>
    <message>
        <source>Default</source>
        <translation>Standard</translation>
    </message>
    <message>
        <source>Guess mode (Symbols, Letters, Numbers) :</source>
        <translation>Modus (Symbole, Buchstaben, Zahlen) :</translation>
    </message>
    <message>
        <source>Mark each guess taken or refused on the cover</source>
        <translation>Jeden angenommenen oder abgewiesenen Tipp auf der Abdeckung zeigen</translation>
    </message>
    <message>
        <source>A face that blinks now and then</source>
        <translation>Ein Gesicht, das ab und zu blinzelt</translation>
    </message>
    <message>
        <source>&amp;Witness (git remote, empty for none):</source>
        <translation>&amp;Zeuge (Git-Remote, leer für keinen):</translation>
    </message>
    <message>
        <source>/srv/lab/witness.git or lab@host:witness.git</source>
        <translation>/srv/lab/witness.git oder lab@host:witness.git</translation>
    </message>
    <message>
        <source>A git repository the lab controls (a full path, ssh or https): each set&apos;s log lines are pushed there as soon as they are written.</source>
        <translation>Ein Git-Repository, über das das Labor verfügt (ein vollständiger Pfad, ssh oder https): Die Protokollzeilen jedes Durchgangs werden dorthin übertragen, sobald sie geschrieben sind.</translation>
    </message>
</context>
<context>
    <name>esp::ParticipantsBox</name>
    <message>
        <source>Participants</source>
        <translation>Teilnehmer</translation>
    </message>
    <message>
        <source>Participant</source>
        <translation>Teilnehmer</translation>
    </message>
    <message>
        <source>Test</source>
        <translation>Test</translation>
    </message>
    <message>
        <source>Guess</source>
        <translation>Tipp</translation>
    </message>
    <message>
        <source>Chance</source>
        <translation>Chance</translation>
    </message>
    <message>
        <source>Items</source>
        <translation>Versuche</translation>
    </message>
    <message>
        <source>Hits</source>
        <translation>Treffer</translation>
    </message>
    <message>
        <source>z</source>
        <translation>z</translation>
    </message>
    <message>
        <source>p (two-tailed)</source>
        <translation>p (zweiseitig)</translation>
    </message>
    <message>
        <source>(file not read)</source>
        <translation>(Datei nicht gelesen)</translation>
    </message>
    <message>
        <source>1 in %1</source>
        <translation>1 von %1</translation>
    </message>
    <message>
        <source>Pooled (%1)</source>
        <translation>Zusammen (%1)</translation>
    </message>
    <message>
        <source>Z %1</source>
        <translation>Z %1</translation>
    </message>
    <message>
        <source>Weighted Z</source>
        <translation>Gewichtetes Z</translation>
    </message>
    <message>
        <source>Pooled rows add the participants&apos; hits and items at the same chance: p is the exact binomial probability of the sum, every item counting alike. Their z is Stouffer&apos;s Z, the participants&apos; z added and divided by the square root of their number: every participant counting alike, however few their items. Weighted Z gives each participant&apos;s z the weight of the root of their items, so that it asks what the binomial asks (is the hit rate of all the items above chance?); where it and the unweighted Z differ in sign, a short record is pulling against a long one.</source>
        <translation>Zusammengefasste Zeilen addieren die Treffer und Versuche der Teilnehmer bei derselben Wahrscheinlichkeit: p ist die exakte Binomialwahrscheinlichkeit der Summe, jeder Versuch zählt gleich. Ihr z ist Stouffers Z, die z-Werte der Teilnehmer addiert und durch die Quadratwurzel ihrer Anzahl geteilt: Jeder Teilnehmer zählt gleich, wie wenige Versuche er auch hat. Das gewichtete Z gibt dem z jedes Teilnehmers das Gewicht der Wurzel seiner Versuche, sodass es fragt, was auch der Binomialtest fragt (liegt die Trefferquote aller Versuche über dem Zufall?); wo es und das ungewichtete Z im Vorzeichen abweichen, zieht eine kurze Aufzeichnung gegen eine lange.</translation>
    </message>
</context>
<context>
    <name>esp::Plan</name>
    <message>
        <source>A plan needs the sealed log, which is not kept.</source>
        <translation>Ein Plan braucht das versiegelte Protokoll, das hier nicht geführt wird.</translation>
    </message>
    <message>
        <source>A plan is open already; it cannot be changed.</source>
        <translation>Es ist schon ein Plan offen; er kann nicht geändert werden.</translation>
    </message>
    <message>
        <source>The plan could not be written to %1.</source>
        <translation>Der Plan konnte nicht in %1 geschrieben werden.</translation>
    </message>
</context>
<context>
    <name>esp::PlanDialog</name>
    <message>
        <source>Declare a Plan</source>
        <translation>Plan festlegen</translation>
    </message>
    <message>
        <source>&amp;Test:</source>
        <translation>&amp;Test:</translation>
    </message>
    <message>
        <source>&amp;Mode:</source>
        <translation>&amp;Modus:</translation>
    </message>
    <message>
        <source>&amp;Sets planned:</source>
        <translation>&amp;Geplante Durchgänge:</translation>
    </message>
    <message>
        <source>Stop when BF10 (above) &amp;reaches:</source>
        <translation>Stopp, wenn BF10 (darüber) e&amp;rreicht:</translation>
    </message>
    <message>
        <source>Stop when BF10 (above) &amp;falls to:</source>
        <translation>Stopp, wenn BF10 (darüber) &amp;sinkt auf:</translation>
    </message>
    <message>
        <source> sets</source>
        <translation> Durchgängen</translation>
    </message>
    <message>
        <source>&amp;Declare</source>
        <translation>&amp;Festlegen</translation>
    </message>
    <message>
        <source>The plan declared for %1 is sealed in the log and cannot be changed: %2</source>
        <translation>Der für %1 festgelegte Plan ist im Protokoll versiegelt und kann nicht geändert werden: %2</translation>
    </message>
    <message>
        <source>Declare before the first set what you will test. The plan is sealed in the log and cannot be changed; only sets of its test, range, size and mode count toward it, and they are reported apart from the others. Leave a stopping point empty for none.</source>
        <translation>Legen Sie vor dem ersten Durchgang fest, was Sie testen werden. Der Plan wird im Protokoll versiegelt und kann nicht geändert werden; nur Durchgänge mit seinem Test, Bereich, Umfang und Modus zählen für ihn, und sie werden getrennt von den übrigen ausgewertet. Lassen Sie einen Haltepunkt leer, wenn Sie keinen wollen.</translation>
    </message>
    <message>
        <source> set</source>
        <translation> Durchgang</translation>
    </message>
    <message>
        <source>%1 hits</source>
        <translation>Treffer bei %1</translation>
    </message>
    <message>
        <source>It takes:</source>
        <translation>Umfang:</translation>
    </message>
    <message>
        <source>Colour hits</source>
        <translation>Treffer bei Farbe</translation>
    </message>
    <message>
        <source>Primary o&amp;utcome:</source>
        <translation>Primäres &amp;Ergebnis:</translation>
    </message>
    <message>
        <source>First &amp;look after:</source>
        <translation>Erste Prüfung &amp;nach:</translation>
    </message>
    <message>
        <source>Then looked at &amp;every:</source>
        <translation>Dann geprüft n&amp;ach je:</translation>
    </message>
    <message>
        <source>Uniform on (chance, 1]</source>
        <translation>Gleichverteilt auf (Zufall, 1]</translation>
    </message>
    <message>
        <source>Small effects: half-normal above chance, scale %1</source>
        <translation>Kleine Effekte: halbnormal über dem Zufall, Skala %1</translation>
    </message>
    <message>
        <source>&amp;Prior:</source>
        <translation>A-&amp;priori-Verteilung:</translation>
    </message>
    <message>
        <source>Effect for the fi&amp;gures:</source>
        <translation>Effekt für die &amp;Zahlen:</translation>
    </message>
    <message>
        <source>%1 [%2], %3 items a set</source>
        <translation>%1 [%2], %3 Versuche je Durchgang</translation>
    </message>
    <message>
        <source>%1 [%2], %3 items a set, from the settings (change them there)</source>
        <translation>%1 [%2], %3 Versuche je Durchgang, aus den Einstellungen (dort zu ändern)</translation>
    </message>
</context>
<context>
    <name>esp::Prior</name>
    <message>
        <source>uniform on (chance, 1]</source>
        <translation>gleichverteilt auf (Zufall, 1]</translation>
    </message>
    <message>
        <source>small effects (half-normal above chance, scale %1)</source>
        <translation>kleine Effekte (halbnormal über dem Zufall, Skala %1)</translation>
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
        <translation>Gut. Sie haben Ihre Optionen eingestellt und eine Testart gewählt.

Nehmen Sie sich jetzt einen Moment Zeit, machen Sie es sich bequem

           und machen Sie den Kopf frei.



Wenn Sie bereit sind weiterzumachen,

drücken Sie eine beliebige Taste oder klicken Sie mit der Maus.</translation>
    </message>
</context>
<context>
    <name>esp::ScreenReader</name>
    <message>
        <source>a line</source>
        <translation>eine Linie</translation>
    </message>
    <message>
        <source>a polygon of %1 corners</source>
        <translation>ein Vieleck mit %1 Ecken</translation>
    </message>
    <message>
        <source>%1, %2</source>
        <translation>%1, %2</translation>
    </message>
    <message>
        <source>Clear all, 00</source>
        <translation>Alles weg, 00</translation>
    </message>
    <message>
        <source>Letters %1 to %2</source>
        <translation>Buchstaben %1 bis %2</translation>
    </message>
    <message>
        <source>Symbols</source>
        <translation>Symbole</translation>
    </message>
    <message>
        <source>Target: %1</source>
        <translation>Ziel: %1</translation>
    </message>
    <message>
        <source>Taken: %1</source>
        <translation>Angenommen: %1</translation>
    </message>
    <message>
        <source>Refused</source>
        <translation>Abgewiesen</translation>
    </message>
    <message>
        <source>Cleared</source>
        <translation>Gelöscht</translation>
    </message>
    <message>
        <source>match</source>
        <translation>Treffer</translation>
    </message>
    <message>
        <source>%1 %2</source>
        <translation>%1 %2</translation>
    </message>
    <message>
        <source>%1: choose a test from the menu bar</source>
        <translation>%1: Wählen Sie einen Test in der Menüleiste</translation>
    </message>
    <message>
        <source>Get ready</source>
        <translation>Machen Sie sich bereit</translation>
    </message>
</context>
<context>
    <name>esp::Sender</name>
    <message>
        <source>Sender: item %1 of %2</source>
        <translation>Sender: Versuch %1 von %2</translation>
    </message>
</context>
<context>
    <name>esp::Station</name>
    <message>
        <source>The experimenter&apos;s commitment could not be stored.</source>
        <translation>Die Festlegung der Station des Versuchsleiters konnte nicht gespeichert werden.</translation>
    </message>
    <message>
        <source>The set was interrupted</source>
        <translation>Die Serie wurde unterbrochen</translation>
    </message>
    <message>
        <source>%1

The set is marked interrupted in both stations&apos; logs; nothing of it is lost. The next set can start once the stations are paired.</source>
        <translation>%1

Die Serie ist in den Protokollen beider Stationen als unterbrochen vermerkt; nichts davon geht verloren. Die nächste Serie kann beginnen, sobald die Stationen wieder verbunden sind.</translation>
    </message>
    <message>
        <source>The link between the stations cannot start.</source>
        <translation>Die Verbindung zwischen den Stationen kann nicht aufgebaut werden.</translation>
    </message>
    <message>
        <source>A message from the other station was refused: %1.</source>
        <translation>Eine Nachricht der anderen Station wurde abgewiesen: %1.</translation>
    </message>
    <message>
        <source>The other station gave the set up: %1.</source>
        <translation>Die andere Station hat die Serie abgebrochen: %1.</translation>
    </message>
    <message>
        <source>The link to the other station was lost (%1).</source>
        <translation>Die Verbindung zur anderen Station ist abgerissen (%1).</translation>
    </message>
    <message>
        <source>The experimenter&apos;s station did not send the item in time.</source>
        <translation>Die Station des Versuchsleiters hat den Versuch nicht rechtzeitig geschickt.</translation>
    </message>
</context>
<context>
    <name>esp::StationDialog</name>
    <message>
        <source>Station</source>
        <translation>Station</translation>
    </message>
    <message>
        <source>Experimenter&apos;s station: draws and keeps the targets</source>
        <translation>Station des Versuchsleiters: zieht und verwahrt die Ziele</translation>
    </message>
    <message>
        <source>Participant&apos;s station: takes the guesses</source>
        <translation>Station des Teilnehmers: nimmt die Antworten</translation>
    </message>
    <message>
        <source>&amp;Role:</source>
        <translation>&amp;Rolle:</translation>
    </message>
    <message>
        <source>&amp;Address (ADDRESS:PORT):</source>
        <translation>&amp;Adresse (ADRESSE:PORT):</translation>
    </message>
    <message>
        <source>Pairing &amp;code:</source>
        <translation>&amp;Kopplungscode:</translation>
    </message>
    <message>
        <source>&amp;Start</source>
        <translation>&amp;Starten</translation>
    </message>
    <message>
        <source>empty: an address of this machine</source>
        <translation>leer: eine Adresse dieses Rechners</translation>
    </message>
    <message>
        <source>as the experimenter&apos;s screen shows it</source>
        <translation>wie der Bildschirm des Versuchsleiters sie zeigt</translation>
    </message>
    <message>
        <source>This station shows its address and a fresh pairing code; the participant&apos;s station connects with them.</source>
        <translation>Diese Station zeigt ihre Adresse und einen neuen Kopplungscode; die Station des Teilnehmers verbindet sich damit.</translation>
    </message>
    <message>
        <source>Type the address and the code the experimenter&apos;s station shows.</source>
        <translation>Geben Sie die Adresse und den Code ein, die die Station des Versuchsleiters zeigt.</translation>
    </message>
    <message>
        <source>The participant&apos;s station needs the experimenter&apos;s address.</source>
        <translation>Die Station des Teilnehmers braucht die Adresse des Versuchsleiters.</translation>
    </message>
</context>
<context>
    <name>esp::StationLink</name>
    <message>
        <source>the other station speaks another version of the link</source>
        <translation>die andere Station spricht eine andere Fassung der Verbindung</translation>
    </message>
    <message>
        <source>a message of an unknown kind arrived</source>
        <translation>eine Nachricht unbekannter Art kam an</translation>
    </message>
    <message>
        <source>a message longer than the link allows arrived</source>
        <translation>eine Nachricht kam an, die länger ist, als die Verbindung erlaubt</translation>
    </message>
    <message>
        <source>a message that was altered or not sent by the paired station arrived</source>
        <translation>eine Nachricht kam an, die verändert oder nicht von der gekoppelten Station gesendet wurde</translation>
    </message>
    <message>
        <source>a message arrived a second time</source>
        <translation>eine Nachricht kam ein zweites Mal an</translation>
    </message>
    <message>
        <source>a message arrived out of order</source>
        <translation>eine Nachricht kam außer der Reihe an</translation>
    </message>
    <message>
        <source>the connection to the other station was lost</source>
        <translation>die Verbindung zur anderen Station ist abgerissen</translation>
    </message>
    <message>
        <source>the pairing was not done in time</source>
        <translation>die Kopplung kam nicht rechtzeitig zustande</translation>
    </message>
    <message>
        <source>the pairing could not be prepared (OpenSSL failed)</source>
        <translation>die Kopplung ließ sich nicht vorbereiten (OpenSSL schlug fehl)</translation>
    </message>
    <message>
        <source>a message longer than the link allows was to be sent</source>
        <translation>eine Nachricht sollte gesendet werden, die länger ist, als die Verbindung erlaubt</translation>
    </message>
    <message>
        <source>the other station does not take its messages</source>
        <translation>die andere Station nimmt ihre Nachrichten nicht an</translation>
    </message>
    <message>
        <source>the other station closed the link</source>
        <translation>die andere Station hat die Verbindung beendet</translation>
    </message>
    <message>
        <source>the other station refused the pairing</source>
        <translation>die andere Station hat die Kopplung abgelehnt</translation>
    </message>
    <message>
        <source>the other station broke the order of the pairing</source>
        <translation>die andere Station hat die Reihenfolge der Kopplung verletzt</translation>
    </message>
    <message>
        <source>the other station&apos;s pairing is not valid</source>
        <translation>die Kopplung der anderen Station ist ungültig</translation>
    </message>
    <message>
        <source>the code is not the one the experimenter&apos;s station shows, or another station is in between</source>
        <translation>der Code ist nicht der, den die Station des Versuchsleiters zeigt, oder eine andere Station steht dazwischen</translation>
    </message>
    <message>
        <source>the participant&apos;s station gave a wrong code</source>
        <translation>die Station des Teilnehmers gab einen falschen Code</translation>
    </message>
    <message>
        <source>&apos;%1&apos; is not an address and port of this machine (ADDRESS:PORT)</source>
        <translation>„%1“ ist keine Adresse mit Port dieses Rechners (ADRESSE:PORT)</translation>
    </message>
    <message>
        <source>cannot listen on %1: %2</source>
        <translation>kann nicht auf %1 lauschen: %2</translation>
    </message>
    <message>
        <source>this machine</source>
        <translation>diesem Rechner</translation>
    </message>
    <message>
        <source>it is pairing with another participant</source>
        <translation>sie koppelt gerade mit einem anderen Teilnehmer</translation>
    </message>
    <message>
        <source>it is paired with another participant</source>
        <translation>sie ist mit einem anderen Teilnehmer gekoppelt</translation>
    </message>
    <message>
        <source>a participant&apos;s station did not prove the code (%1)</source>
        <translation>die Station eines Teilnehmers hat den Code nicht nachgewiesen (%1)</translation>
    </message>
    <message>
        <source>%1; after %2 failed pairings this station stops: start it again for a new code</source>
        <translation>%1; nach %2 fehlgeschlagenen Kopplungen hält diese Station an: starten Sie sie neu für einen neuen Code</translation>
    </message>
    <message>
        <source>no answer from %1</source>
        <translation>keine Antwort von %1</translation>
    </message>
    <message>
        <source>&apos;%1&apos; is not the experimenter&apos;s station&apos;s address and port (ADDRESS:PORT)</source>
        <translation>„%1“ ist nicht Adresse und Port der Station des Versuchsleiters (ADRESSE:PORT)</translation>
    </message>
    <message>
        <source>cannot reach %1: %2</source>
        <translation>%1 ist nicht erreichbar: %2</translation>
    </message>
    <message>
        <source>the experimenter&apos;s station showed no certificate</source>
        <translation>die Station des Versuchsleiters zeigte kein Zertifikat</translation>
    </message>
    <message>
        <source>this machine&apos;s Qt has no TLS (the OpenSSL backend is missing)</source>
        <translation>das Qt dieses Rechners kann kein TLS (das OpenSSL-Backend fehlt)</translation>
    </message>
    <message>
        <source>no pairing code was given</source>
        <translation>es wurde kein Kopplungscode angegeben</translation>
    </message>
    <message>
        <source>no TLS key could be made for this station (OpenSSL failed)</source>
        <translation>für diese Station ließ sich kein TLS-Schlüssel erzeugen (OpenSSL schlug fehl)</translation>
    </message>
    <message>
        <source>the network module is not installed (looked for %1)</source>
        <translation>das Netzwerkmodul ist nicht installiert (gesucht: %1)</translation>
    </message>
    <message>
        <source>the network module cannot be loaded (%1)</source>
        <translation>das Netzwerkmodul lässt sich nicht laden (%1)</translation>
    </message>
    <message>
        <source>the other station has not been heard from for too long</source>
        <translation>von der anderen Station kam zu lange nichts mehr</translation>
    </message>
</context>
<context>
    <name>esp::StationWindow</name>
    <message>
        <source>Experimenter&apos;s station</source>
        <translation>Station des Versuchsleiters</translation>
    </message>
    <message>
        <source>Participant&apos;s station</source>
        <translation>Station des Teilnehmers</translation>
    </message>
    <message>
        <source>Set %1 (%2, %3): item %4 of %5. Waiting for the guess.</source>
        <translation>Durchgang %1 (%2, %3): Versuch %4 von %5. Warte auf die Antwort.</translation>
    </message>
    <message>
        <source>Set %1 (%2, %3) is played; its seals are exchanged.</source>
        <translation>Durchgang %1 (%2, %3) ist gespielt; seine Siegel werden ausgetauscht.</translation>
    </message>
    <message>
        <source>Set %1 was interrupted: %2</source>
        <translation>Durchgang %1 wurde unterbrochen: %2</translation>
    </message>
    <message>
        <source>Waiting for the participant&apos;s first set.</source>
        <translation>Warte auf den ersten Durchgang des Teilnehmers.</translation>
    </message>
    <message>
        <source>Set %1 (%2, %3) is sealed in both logs. Waiting for the participant&apos;s next set.</source>
        <translation>Durchgang %1 (%2, %3) ist in beiden Protokollen versiegelt. Warte auf den nächsten Durchgang des Teilnehmers.</translation>
    </message>
    <message>
        <source>Listening: waiting for the participant&apos;s station.

Address: %1
Pairing code: %2

The participant&apos;s station connects to this address with this code.</source>
        <translation>Empfangsbereit: warte auf die Station des Teilnehmers.

Adresse: %1
Kopplungscode: %2

Die Station des Teilnehmers verbindet sich mit dieser Adresse und diesem Code.</translation>
    </message>
    <message>
        <source>A station failed to pair: %1</source>
        <translation>Eine Station konnte sich nicht koppeln: %1</translation>
    </message>
    <message>
        <source>Connecting to the experimenter&apos;s station at %1 ...</source>
        <translation>Verbinde mit der Station des Versuchsleiters unter %1 ...</translation>
    </message>
    <message>
        <source>Paired. Compare these words with the other station&apos;s screen:

%1

If they differ, close this station: someone else is in between.</source>
        <translation>Gekoppelt. Vergleichen Sie diese Wörter mit dem Bildschirm der anderen Station:

%1

Weichen sie ab, schließen Sie diese Station: Jemand anderes ist dazwischen.</translation>
    </message>
    <message>
        <source>The link to the other station is lost: %1

Start the station again (Options &gt; Station...) for a new pairing.</source>
        <translation>Die Verbindung zur anderen Station ist verloren: %1

Starten Sie die Station neu (Optionen &gt; Station...) für eine neue Kopplung.</translation>
    </message>
    <message>
        <source>The pairing code the experimenter&apos;s station shows:</source>
        <translation>Der Kopplungscode, den die Station des Versuchsleiters zeigt:</translation>
    </message>
    <message>
        <source>The station cannot start: %1</source>
        <translation>Die Station kann nicht starten: %1</translation>
    </message>
    <message>
        <source>Listening</source>
        <translation>Empfangsbereit</translation>
    </message>
    <message>
        <source>Connecting</source>
        <translation>Verbinde</translation>
    </message>
    <message>
        <source>Paired</source>
        <translation>Gekoppelt</translation>
    </message>
    <message>
        <source>Link lost</source>
        <translation>Verbindung verloren</translation>
    </message>
</context>
<context>
    <name>esp::SummaryWindow</name>
    <message>
        <source>Where your results are kept</source>
        <translation>Wo Ihre Ergebnisse gespeichert werden</translation>
    </message>
    <message>
        <source>Your record file and report are kept in:

%1

Options &gt; History... reads them from there.</source>
        <translation>Ihre Ergebnisdatei und Ihr Bericht werden gespeichert in:

%1

Optionen &gt; Verlauf... liest sie von dort.</translation>
    </message>
    <message>
        <source>Results not saved</source>
        <translation>Ergebnisse nicht gespeichert</translation>
    </message>
    <message>
        <source>The results of this set could not be written to:

%1

Nothing of this set was added there; its figures stay on screen. Check that the folder exists and may be written to, and that the disk is not full.</source>
        <translation>Die Ergebnisse dieses Durchgangs konnten nicht geschrieben werden in:

%1

Dort wurde nichts von diesem Durchgang hinzugefügt; seine Zahlen bleiben auf dem Bildschirm. Prüfen Sie, ob der Ordner existiert und beschrieben werden darf und ob der Datenträger voll ist.</translation>
    </message>
    <message>
        <source>This set is not sealed: its log is incomplete, so it cannot show that the targets were fixed before the guesses.</source>
        <translation>Dieser Durchgang ist nicht versiegelt: Sein Protokoll ist unvollständig und kann daher nicht zeigen, dass die Ziele vor den Tipps feststanden.</translation>
    </message>
    <message>
        <source>The plan is complete</source>
        <translation>Der Plan ist abgeschlossen</translation>
    </message>
    <message>
        <source>Chance of %1 or more %2 hits in %3 items by guessing alone (1 in %4 each): %5, exact binomial</source>
        <translation>Wahrscheinlichkeit von %1 oder mehr Treffern (%2) in %3 Versuchen durch bloßes Raten (je 1 von %4): %5, exakt binomial</translation>
    </message>
    <message>
        <source> At:</source>
        <translation> um:</translation>
    </message>
    <message>
        <source>                  Diffe</source>
        <translation>                  Diffe</translation>
    </message>
    <message>
        <source>                  rence</source>
        <translation>                  renz</translation>
    </message>
    <message>
        <source>Average Difference</source>
        <translation>Mittlere Differenz</translation>
    </message>
    <message>
        <source>seconds</source>
        <translation>Sekunden</translation>
    </message>
    <message>
        <source>Set Summary</source>
        <translation>Übersicht des Durchgangs</translation>
    </message>
    <message>
        <source>                        Item #</source>
        <translation>                        Versuch Nr.</translation>
    </message>
    <message>
        <source>                   Actual Display</source>
        <translation>                   Tatsächliche Anzeige</translation>
    </message>
    <message>
        <source>                   Your Selection</source>
        <translation>                   Ihre Auswahl</translation>
    </message>
    <message>
        <source>10&apos;s Digit Match</source>
        <translation>Zehner- Treffer</translation>
    </message>
    <message>
        <source>    1&apos;s    Digit Match</source>
        <translation>    Einer-    Treffer</translation>
    </message>
    <message>
        <source>             Letter Match</source>
        <translation>             Buchstabe Treffer</translation>
    </message>
    <message>
        <source>             Symbol Match</source>
        <translation>             Symbol Treffer</translation>
    </message>
    <message>
        <source>            Colour Match</source>
        <translation>            Farbe Treffer</translation>
    </message>
    <message>
        <source>Display Colour</source>
        <translation>Anzeigefarbe</translation>
    </message>
    <message>
        <source>Your Totals :</source>
        <translation>Ihre Summen :</translation>
    </message>
    <message>
        <source>Chance Expectations :</source>
        <translation>Zufallserwartung :</translation>
    </message>
    <message>
        <source>Odds of this by chance :</source>
        <translation>Wahrscheinlichkeit bei Zufall :</translation>
    </message>
</context>
<context>
    <name>esp::Symbol</name>
    <message>
        <source>Heart</source>
        <translation>Herz</translation>
    </message>
    <message>
        <source>Spade</source>
        <translation>Pik</translation>
    </message>
    <message>
        <source>Diamond</source>
        <translation>Karo</translation>
    </message>
    <message>
        <source>Club</source>
        <translation>Treff</translation>
    </message>
    <message>
        <source>Circle</source>
        <translation>Kreis</translation>
    </message>
    <message>
        <source>Triangle</source>
        <translation>Dreieck</translation>
    </message>
    <message>
        <source>Square</source>
        <translation>Quadrat</translation>
    </message>
    <message>
        <source>Line</source>
        <translation>Linie</translation>
    </message>
    <message>
        <source>Star</source>
        <translation>Stern</translation>
    </message>
    <message>
        <source>Infinity</source>
        <translation>Unendlich</translation>
    </message>
    <message>
        <source>Waves</source>
        <translation>Wellen</translation>
    </message>
    <message>
        <source>Cross</source>
        <translation>Kreuz</translation>
    </message>
</context>
<context>
    <name>esp::TestKind</name>
    <message>
        <source>SHAPES</source>
        <translation>POLYGONE</translation>
    </message>
    <message>
        <source>SYMBOLS</source>
        <translation>SYMBOLE</translation>
    </message>
    <message>
        <source>Symbols</source>
        <translation>Symbole</translation>
    </message>
    <message>
        <source>NUMBERS</source>
        <translation>ZAHLEN</translation>
    </message>
    <message>
        <source>Numbers</source>
        <translation>Zahlen</translation>
    </message>
    <message>
        <source>LETTERS</source>
        <translation>BUCHSTABEN</translation>
    </message>
    <message>
        <source>Letters</source>
        <translation>Buchstaben</translation>
    </message>
    <message>
        <source>EVENTS</source>
        <translation>EREIGNISSE</translation>
    </message>
    <message>
        <source>Events</source>
        <translation>Ereignisse</translation>
    </message>
</context>
<context>
    <name>esp::Usage</name>
    <message>
        <source>Shows this help and exits.</source>
        <translation>Zeigt diese Hilfe und beendet sich.</translation>
    </message>
    <message>
        <source>Shows the version and exits.</source>
        <translation>Zeigt die Version und beendet sich.</translation>
    </message>
    <message>
        <source>Prints a JSON description of the columns --report prints (each column&apos;s name, type, unit and levels, the way BIDS sidecar files describe a table), to keep beside the CSV.</source>
        <translation>Gibt eine JSON-Beschreibung der Spalten aus, die --report ausgibt (Name, Typ, Einheit und Stufen jeder Spalte, so wie BIDS-Sidecar-Dateien eine Tabelle beschreiben), zum Aufbewahren neben der CSV-Datei.</translation>
    </message>
    <message>
        <source>Checks the sealed log NAME.log, and the record file NAME.dat against it when given: the hash chain, every target against its commitment, and every set of the record file. Prints one line per set and the last seal.</source>
        <translation>Prüft das versiegelte Protokoll NAME.log und, wenn angegeben, die Ergebnisdatei NAME.dat dagegen: die Hash-Kette, jedes Ziel gegen seine Festlegung und jeden Durchgang der Ergebnisdatei. Gibt eine Zeile je Durchgang und das letzte Siegel aus.</translation>
    </message>
    <message>
        <source>All is well.</source>
        <translation>Alles in Ordnung.</translation>
    </message>
    <message>
        <source>A check failed: --verify found something that does not hold.</source>
        <translation>Eine Prüfung ist fehlgeschlagen: --verify hat etwas gefunden, das nicht stimmt.</translation>
    </message>
    <message>
        <source>Bad arguments, or a file that cannot be read or written.</source>
        <translation>Falsche Argumente, oder eine Datei, die nicht gelesen oder geschrieben werden kann.</translation>
    </message>
    <message>
        <source>The settings, read from and written to the folder the program is started in (a menu entry starts it in your home folder).</source>
        <translation>Die Einstellungen, gelesen aus dem und geschrieben in den Ordner, in dem das Programm gestartet wird (ein Menüeintrag startet es in Ihrem Persönlichen Ordner).</translation>
    </message>
    <message>
        <source>Where an installed copy keeps the results of user NAME: NAME.dat, the record file (comma-separated, one line per item); NAME.txt, the text report; NAME.log, the sealed log (a hash chain); NAME-trials.csv, one row per guess, and NAME-trials.json, which describes its columns. A copy run from its build folder keeps them beside itself.</source>
        <translation>Wo eine installierte Kopie die Ergebnisse des Benutzers NAME aufbewahrt: NAME.dat, die Ergebnisdatei (kommagetrennt, eine Zeile je Versuch); NAME.txt, der Textbericht; NAME.log, das versiegelte Protokoll (eine Hash-Kette); NAME-trials.csv, eine Zeile je Tipp, und NAME-trials.json, das ihre Spalten beschreibt. Eine Kopie, die aus ihrem Build-Ordner läuft, bewahrt sie neben sich auf.</translation>
    </message>
    <message>
        <source>The sounds and the help (share/kobu-esp/ beside the program&apos;s own bin/ folder).</source>
        <translation>Die Töne und die Hilfe (share/kobu-esp/ neben dem eigenen bin/-Ordner des Programms).</translation>
    </message>
    <message>
        <source>The results folder is $XDG_DATA_HOME/kobu-esp/ when it is set.</source>
        <translation>Der Ergebnisordner ist $XDG_DATA_HOME/kobu-esp/, wenn die Variable gesetzt ist.</translation>
    </message>
    <message>
        <source>The language of the windows&apos; texts (German under a German locale, else English) and of their number format, and of this help; the files the program writes, --verify and the CSV of --report keep their English words and fixed format.</source>
        <translation>Die Sprache der Texte in den Fenstern (Deutsch bei einer deutschen Locale, sonst Englisch) und ihres Zahlenformats sowie dieser Hilfe; die Dateien, die das Programm schreibt, --verify und das CSV von --report behalten ihre englischen Wörter und ihr festes Format.</translation>
    </message>
    <message>
        <source>Where the lock that keeps one copy per user lives (the first when it is safe to use).</source>
        <translation>Wo die Sperre liegt, die eine Kopie je Benutzer zulässt (die erste, wenn sie sicher benutzt werden kann).</translation>
    </message>
    <message>
        <source>esp.timing.debug=true prints, on the monotonic clock, when each key arrived, when each item or event was due and when its paint went to the screen.</source>
        <translation>esp.timing.debug=true gibt auf der monotonen Uhr aus, wann jede Taste ankam, wann jeder Versuch oder jedes Ereignis fällig war und wann es auf den Bildschirm gezeichnet wurde.</translation>
    </message>
    <message>
        <source>K.O.B.U. ESP tests extra-sensory perception by forced-choice guessing. It draws hidden random targets (letters, numbers, symbols, polygons or events, each in one of eight colours), takes your guesses under a cover, replays the set with the targets shown, scores it against chance and keeps every set in your record file, text report and sealed log.</source>
        <translation>K.O.B.U. ESP testet außersinnliche Wahrnehmung durch Raten mit vorgegebener Auswahl. Es zieht verborgene zufällige Ziele (Buchstaben, Zahlen, Symbole, Polygone oder Ereignisse, jedes in einer von acht Farben), nimmt Ihre Tipps unter einer Abdeckung entgegen, spielt den Durchgang mit den gezeigten Zielen noch einmal ab, wertet ihn gegen den Zufall aus und bewahrt jeden Durchgang in Ihrer Ergebnisdatei, Ihrem Textbericht und Ihrem versiegelten Protokoll auf.</translation>
    </message>
    <message>
        <source>Report faults at &lt;%1&gt;.</source>
        <translation>Fehler melden Sie unter &lt;%1&gt;.</translation>
    </message>
    <message>
        <source>Usage: </source>
        <translation>Aufruf: </translation>
    </message>
    <message>
        <source>  or:  </source>
        <translation>  oder: </translation>
    </message>
    <message>
        <source>Options:</source>
        <translation>Optionen:</translation>
    </message>
    <message>
        <source>Exit status:</source>
        <translation>Rückgabewert:</translation>
    </message>
    <message>
        <source>Files:</source>
        <translation>Dateien:</translation>
    </message>
    <message>
        <source>Environment:</source>
        <translation>Umgebung:</translation>
    </message>
    <message>
        <source>Try &apos;%1 --help&apos; for more information.</source>
        <translation>Mehr erfahren Sie mit &apos;%1 --help&apos;.</translation>
    </message>
    <message>
        <source>Prints the operating figures of a plan before it is declared, as the plan dialog shows them: for TEST (letters, numbers or symbols) over RANGE (A-E, 0-9, 1;2;12) with ITEMS items a set and at most SETS sets, how often pure guessing and a stated effect reach each stopping point and how many sets they take, from 10,000 runs of the plan&apos;s rule with a fixed seed. Exits 1, the reason on standard error, when the plan could not be declared as it is (an upper point below 10, a lower one above 1/10, a first look before 10 sets).</source>
        <translation>Gibt die Kennzahlen eines Plans aus, bevor er festgelegt wird, so wie das Planfenster sie zeigt: für TEST („letters“, „numbers“ oder „symbols“) über RANGE (A-E, 0-9, 1;2;12) mit ITEMS Versuchen je Durchgang und höchstens SETS Durchgängen, wie oft reines Raten und ein angegebener Effekt jeden Haltepunkt erreichen und wie viele Durchgänge sie brauchen, aus 10.000 Läufen der Regel des Plans mit festem Startwert. Endet mit 1, der Grund auf der Standardfehlerausgabe, wenn der Plan so nicht festgelegt werden könnte (ein oberer Punkt unter 10, ein unterer über 1/10, eine erste Prüfung vor 10 Durchgängen).</translation>
    </message>
    <message>
        <source>The upper stopping point (10).</source>
        <translation>Der obere Haltepunkt (10).</translation>
    </message>
    <message>
        <source>The lower stopping point (1/10).</source>
        <translation>Der untere Haltepunkt (1/10).</translation>
    </message>
    <message>
        <source>The sets before the first look (10, or K when that is more).</source>
        <translation>Die Durchgänge vor der ersten Prüfung (10, oder K, wenn das mehr ist).</translation>
    </message>
    <message>
        <source>The sets between looks (10).</source>
        <translation>Die Durchgänge zwischen den Prüfungen (10).</translation>
    </message>
    <message>
        <source>The effect the second figures are for, a hit rate above chance (0.02).</source>
        <translation>Der Effekt, für den die zweiten Zahlen gelten, eine Trefferquote über dem Zufall (0.02).</translation>
    </message>
    <message>
        <source>The stopping rule&apos;s prior: uniform, or small for the half-normal on small effects (uniform).</source>
        <translation>Die A-priori-Verteilung der Stoppregel: „uniform“, oder „small“ für die Halbnormalverteilung auf kleinen Effekten („uniform“).</translation>
    </message>
    <message>
        <source>The outcome the rule counts: image (the letter, number or symbol) or colour (image).</source>
        <translation>Das Ergebnis, das die Regel zählt: „image“ (der Buchstabe, die Zahl oder das Symbol) oder „colour“ („image“).</translation>
    </message>
    <message>
        <source>The runs simulated (10000).</source>
        <translation>Die simulierten Läufe (10000).</translation>
    </message>
    <message>
        <source>With --verify: fetches what the witness URL (a git remote: a full path, ssh or https) published of the log, fails unless every state it published is a prefix of the log, and says how many sets it does not hold yet. Without a mode: the program publishes each set&apos;s log lines to URL in this run, whatever esp.ini names.</source>
        <translation>Mit --verify: holt, was der Zeuge URL (ein Git-Remote: ein vollständiger Pfad, ssh oder https) vom Protokoll veröffentlicht hat, schlägt fehl, wenn nicht jeder veröffentlichte Stand ein Anfang des Protokolls ist, und sagt, wie viele Durchgänge er noch nicht hat. Ohne Modus: Das Programm veröffentlicht in diesem Lauf die Protokollzeilen jedes Durchgangs an URL, was auch immer esp.ini nennt.</translation>
    </message>
    <message>
        <source>Fails unless HEX (16 to 64 hex digits, as a Set Summary shows them) is the seal of a set in the log.</source>
        <translation>Schlägt fehl, wenn HEX (16 bis 64 Hexadezimalziffern, so wie eine Übersicht des Durchgangs sie zeigt) nicht das Siegel eines Durchgangs im Protokoll ist.</translation>
    </message>
    <message>
        <source>Prints the figures of the record files as CSV on standard output: per participant, test, range, category, mode and cover the hits against chance, the exact p, Bayes factors, hits on the previous and next targets and the response bias, with pooled rows (participant &quot;(pooled)&quot;, a name no participant can have) when there are several participants or files. Sets played with the cover off are practice, in rows of their own (cover &quot;uncovered&quot;). With a record file&apos;s sealed log (NAME.log given, or found beside NAME.dat) only the sets the log seals count, and the sets left out are counted on standard error, as are the sets the log has that were left before their summary. A file named twice counts once, and standard error says so. --report-columns describes the columns.</source>
        <translation>Gibt die Zahlen der Ergebnisdateien als CSV auf der Standardausgabe aus: je Teilnehmer, Test, Bereich, Kategorie, Modus und Abdeckung die Treffer gegenüber dem Zufall, das exakte p, Bayes-Faktoren, Treffer auf das vorherige und das nächste Ziel und die Antworttendenz, mit zusammengefassten Zeilen (Teilnehmer &quot;(pooled)&quot;, ein Name, den kein Teilnehmer haben kann), wenn es mehrere Teilnehmer oder Dateien sind. Ohne Abdeckung gespielte Durchgänge sind Übung, in eigenen Zeilen (Abdeckung &quot;uncovered&quot;). Mit dem versiegelten Protokoll einer Ergebnisdatei (NAME.log angegeben oder neben NAME.dat gefunden) zählen nur die Durchgänge, die das Protokoll versiegelt; die ausgelassenen werden auf der Standardfehlerausgabe gezählt, ebenso die Durchgänge des Protokolls, die vor ihrer Übersicht verlassen wurden. Eine zweimal angegebene Datei zählt einmal, und die Standardfehlerausgabe sagt es. --report-columns beschreibt die Spalten.</translation>
    </message>
    <message>
        <source>Writes NAME-trials.csv (one row per guess) and NAME-trials.json (its columns described) beside the record file NAME.dat, for a record file older than the trials file. The sealed log NAME.log beside it, when it verifies with the record file, gives each set&apos;s id, start, mode and response times; for a set it lacks, those are left empty and the start has no offset from UTC. It says which columns it could not fill. An existing trials file is never replaced.</source>
        <translation>Schreibt NAME-trials.csv (eine Zeile je Tipp) und NAME-trials.json (die Beschreibung ihrer Spalten) neben die Ergebnisdatei NAME.dat, für eine Ergebnisdatei, die älter ist als die Versuchsdatei. Das versiegelte Protokoll NAME.log daneben gibt, wenn es mit der Ergebnisdatei übereinstimmt, Kennung, Anfang, Modus und Antwortzeiten jedes Durchgangs; für einen Durchgang, den es nicht enthält, bleiben sie leer, und der Anfang hat keinen Abstand zu UTC. Es sagt, welche Spalten es nicht füllen konnte. Eine vorhandene Versuchsdatei wird nie ersetzt.</translation>
    </message>
    <message>
        <source>Opens the program with the History window over these record files and no other, side by side and pooled when there are several; a file named twice counts once. With the program running already, that copy is asked to open it: this one says what it answered and exits 0, or 1 when it could not (a set is running, one of its windows is open).</source>
        <translation>Öffnet das Programm mit dem Fenster Verlauf über genau diesen Ergebnisdateien, nebeneinander und zusammengefasst, wenn es mehrere sind; eine zweimal angegebene Datei zählt einmal. Läuft das Programm schon, wird es gebeten, ihn zu öffnen: dieses hier sagt, was es antwortete, und endet mit 0, oder mit 1, wenn es nicht ging (ein Durchgang läuft, eines seiner Fenster ist offen).</translation>
    </message>
    <message>
        <source>Starts the program as one of a station pair on the lab&apos;s network: ROLE experimenter for the station that draws and keeps the targets (it shows its address and a pairing code, and in a telepathy set each target to the sender), participant for the one that takes the guesses (it connects with the code). Both show the same words once paired, for the two people to compare. Each keeps its own sealed log.</source>
        <translation>Startet das Programm als eine Station eines Stationspaars im Netz des Labors: ROLLE „experimenter“ für die Station, die die Ziele zieht und verwahrt (sie zeigt ihre Adresse und einen Kopplungscode und in einem Telepathie-Durchgang jedes Ziel dem Sender), „participant“ für die, die die Antworten nimmt (sie verbindet sich mit dem Code). Gekoppelt zeigen beide dieselben Wörter, die die beiden Menschen vergleichen. Jede führt ihr eigenes versiegeltes Protokoll.</translation>
    </message>
    <message>
        <source>The experimenter&apos;s station listens on ADDRESS:PORT (an address of this machine; one is picked when it is not given).</source>
        <translation>Die Station des Versuchsleiters empfängt unter ADRESSE:PORT (eine Adresse dieses Rechners; ohne Angabe wird eine gewählt).</translation>
    </message>
    <message>
        <source>The participant&apos;s station connects to the experimenter&apos;s station at ADDRESS:PORT, as its screen shows it.</source>
        <translation>Die Station des Teilnehmers verbindet sich mit der Station des Versuchsleiters unter ADRESSE:PORT, wie deren Bildschirm sie zeigt.</translation>
    </message>
    <message>
        <source>The pairing code the experimenter&apos;s station shows, for scripts; without it the participant&apos;s station asks for it.</source>
        <translation>Der Kopplungscode, den die Station des Versuchsleiters zeigt, für Skripte; ohne ihn fragt die Station des Teilnehmers danach.</translation>
    </message>
    <message>
        <source>The window system, as for any Qt program; the options other than --history and --station need none. Qt&apos;s own options (-platform, -style, -display, ...) are passed on to Qt.</source>
        <translation>Das Fenstersystem, wie für jedes Qt-Programm; die Optionen außer --history und --station brauchen keines. Qts eigene Optionen (-platform, -style, -display, ...) werden an Qt weitergegeben.</translation>
    </message>
    <message>
        <source>Started with no option, it opens its main window. Every option below but --history and --station works without a display and touches neither esp.ini nor any window; they go one at a time.</source>
        <translation>Ohne Option gestartet, öffnet es sein Hauptfenster. Jede der folgenden Optionen außer --history und --station arbeitet ohne Bildschirm und berührt weder esp.ini noch ein Fenster; sie gehen nur einzeln.</translation>
    </message>
    <message>
        <source>With --verify A.log: verifies both logs of a station pair, each on its own, then holds them against each other: the same sets in the same order and, item by item, the same commitment, guess and reveal; each log&apos;s peer line carries the other&apos;s seal of the set, and a set interrupted on one side is interrupted on the other or goes no further there. It says which log is the experimenter&apos;s and which the participant&apos;s, names the first difference (set, item, field, both values) and counts the sets that agree and those interrupted. Two logs of the same station, or a log of no station pair, are refused (exit 2).</source>
        <translation>Mit --verify A.log: prüft beide Protokolle eines Stationspaars, jedes für sich, und hält sie dann gegeneinander: dieselben Durchgänge in derselben Reihenfolge und, Versuch für Versuch, dieselbe Festlegung, dieselbe Antwort und dieselbe Aufdeckung; die peer-Zeile jedes Protokolls trägt das Siegel des Durchgangs aus dem anderen, und ein auf einer Seite abgebrochener Durchgang ist auf der anderen ebenfalls abgebrochen oder geht dort nicht weiter. Es sagt, welches Protokoll das der Station des Versuchsleiters und welches das der Station des Teilnehmers ist, nennt den ersten Unterschied (Durchgang, Versuch, Feld, beide Werte) und zählt die übereinstimmenden und die abgebrochenen Durchgänge. Zwei Protokolle derselben Station oder ein Protokoll keines Stationspaars werden abgewiesen (es endet mit 2).</translation>
    </message>
</context>
<context>
    <name>esp::UserName</name>
    <message>
        <source>Type in a new UserName. 

Then press ENTER or click on OK.




Maximum 8 characters, with no spaces.</source>
        <translation>Geben Sie einen neuen Benutzernamen ein. 

Drücken Sie dann die EINGABETASTE oder klicken Sie auf OK.




Höchstens 8 Zeichen, ohne Leerzeichen.</translation>
    </message>
    <message>
        <source>CHANGE USERNAME</source>
        <translation>BENUTZERNAME ÄNDERN</translation>
    </message>
    <message>
        <source>Invalid Input</source>
        <translation>Ungültige Eingabe</translation>
    </message>
    <message>
        <source>UserNames may contain only
letters, numbers, and - or _ .
Spaces are not allowed.
</source>
        <translation>Benutzernamen dürfen nur
Buchstaben, Ziffern und - oder _ enthalten.
Leerzeichen sind nicht erlaubt.
</translation>
    </message>
    <message>
        <source>Settings not saved</source>
        <translation>Einstellungen nicht gespeichert</translation>
    </message>
    <message>
        <source>The settings file %1 could not be written (%2).
The new name is used until the program ends.</source>
        <translation>Die Einstellungsdatei %1 konnte nicht geschrieben werden (%2).
Der neue Name gilt, bis das Programm endet.</translation>
    </message>
</context>
</TS>
