/*
 * Holds the English sources of the interface's texts as compile-time constants, with no logic of
 * its own. A screen passes a Text to its AppLocalizations, which looks the source up under
 * kTextContext in the loaded catalogue and, finding nothing, returns the English itself. Reading
 * with a count picks the plural form and replaces %n; numbered markers such as %1 are still in the
 * returned string, to be filled with QString::arg. The context literal in the marks has to equal
 * kTextContext, or the lookup misses and the screen falls back to English without an error.
 */
#pragma once

// Every fixed text of the interface in English, the language of the source. The other languages
// live in translations/orvane_<code>.ts, made and kept up to date by Qt's lupdate from the marks
// below; screens read a text through their active AppLocalizations. A text counting something
// has %n in it and is read with its count, so each language can use its plural forms.

#include <QtGlobal>

namespace orvane {

// A text of the interface: its English source, which is also the key of its translations.
struct Text {
    // Points to a string literal, which lives as long as the program, so a Text owns nothing and
    // can be copied freely. It is decoded as UTF-8, which matters for characters such as … and –.
    // As a lookup key it has to match exactly: a changed comma or capital leaves the old
    // translation behind, and the text reads English until the catalogues are updated.
    const char* source;
};

// Where lupdate files the texts, and where they are looked up.
inline constexpr char kTextContext[] = "Orvane";

namespace text {

// Shell and language selector
inline constexpr Text analyzer {QT_TRANSLATE_NOOP("Orvane", "Analyzer")};
inline constexpr Text history {QT_TRANSLATE_NOOP("Orvane", "History")};
inline constexpr Text statistics {QT_TRANSLATE_NOOP("Orvane", "Statistics")};
inline constexpr Text settings {QT_TRANSLATE_NOOP("Orvane", "Settings")};
inline constexpr Text about {QT_TRANSLATE_NOOP("Orvane", "About")};
inline constexpr Text language {QT_TRANSLATE_NOOP("Orvane", "Language")};
inline constexpr Text english {QT_TRANSLATE_NOOP("Orvane", "English")};
inline constexpr Text vietnamese {QT_TRANSLATE_NOOP("Orvane", "Vietnamese")};
// Read through AppLocalizations::dieValue, which puts the face in %1: 6 gives "Die 6". A
// translation has to keep the marker, or the face is missing from the label.
inline constexpr Text die {QT_TRANSLATE_NOOP("Orvane", "Die %1")};

// Analyzer
inline constexpr Text analyzerSubtitle {QT_TRANSLATE_NOOP(
    "Orvane", "Experimental three-dice pattern analysis. Results are estimates, not guarantees.")};
inline constexpr Text sessionId {QT_TRANSLATE_NOOP("Orvane", "Session ID")};
inline constexpr Text enterSessionId {QT_TRANSLATE_NOOP("Orvane", "Enter session ID")};
inline constexpr Text previousDice {QT_TRANSLATE_NOOP("Orvane", "Previous Dice")};
inline constexpr Text previousTotal {QT_TRANSLATE_NOOP("Orvane", "Previous Total: %1")};
inline constexpr Text previousResult {QT_TRANSLATE_NOOP("Orvane", "Previous Result: %1")};
// The capitals belong to the text and its key, so a translation has to bring its own. "Analyze" in
// mixed case would be another key.
inline constexpr Text analyze {QT_TRANSLATE_NOOP("Orvane", "ANALYZE")};
inline constexpr Text analyzing {QT_TRANSLATE_NOOP("Orvane", "ANALYZING…")};
// %1 is the marker and the sign after it is literal: 40 reads "40%". QString::arg replaces a
// percent sign only together with its number, so the last one stays.
inline constexpr Text readingHistory {
    QT_TRANSLATE_NOOP("Orvane", "Reading your history for the historical probability… %1%")};
inline constexpr Text analyzeFailed {QT_TRANSLATE_NOOP("Orvane", "Unable to analyze this session: %1")};
inline constexpr Text analysisNotSaved {QT_TRANSLATE_NOOP("Orvane", "This analysis was not saved: %1")};
// Adjacent literals join with nothing between them, so the space before a closing quote is part of
// the text: without it the end would read "withoutthem.", which is also a different key.
inline constexpr Text unsavedDice {QT_TRANSLATE_NOOP("Orvane",
    "The actual dice are not saved. Press Ctrl+S to save them, or Esc again to leave without "
    "them.")};
inline constexpr Text diceMissing {
    QT_TRANSLATE_NOOP("Orvane", "Choose %1 of the previous session first.")};
// The session just played, recorded from the dice typed for the next (quick rounds).
inline constexpr Text roundRecorded {
    QT_TRANSLATE_NOOP("Orvane", "Session %1 recorded: %2 · %3 · %4 — %5")};
// What a screen reader says after an analysis: the signal, then the historical percentages.
inline constexpr Text saidSignal {QT_TRANSLATE_NOOP("Orvane", "Base signal %1, raw score %2.")};
inline constexpr Text saidHistorical {QT_TRANSLATE_NOOP(
    "Orvane", "Historical probability: TAI %1%, XIU %2%. Confidence: %3.")};
// %1 is the session whose result is taken back, %2 the one analyzed from it. After a round that
// recorded 1001 and analyzed 1002, 1001 waits again and 1002 is withdrawn.
inline constexpr Text roundUndone {QT_TRANSLATE_NOOP("Orvane",
    "Round undone: session %1 is waiting for its result again and the analysis of %2 is "
    "withdrawn.")};
inline constexpr Text roundChanged {
    QT_TRANSLATE_NOOP("Orvane", "Session %1 or %2 changed since the round; nothing was undone.")};
// The typed ID is not the session after the one waiting for its result (quick rounds).
inline constexpr Text idBeforeNewest {QT_TRANSLATE_NOOP("Orvane",
    "Session %1 comes before the newest, %2. The next session is %3; press Enter again to "
    "analyze %1 anyway, and %2 keeps waiting for its result.")};
// Here %2 is the next session, where idBeforeNewest has it as %3, so the two need different
// argument lists. %1 stands twice but takes one argument: QString::arg fills all occurrences of
// the lowest marker at once.
inline constexpr Text idAlreadyStored {QT_TRANSLATE_NOOP("Orvane",
    "Session %1 is already stored and waits for its result. The next session is %2; press Enter "
    "again to analyze %1 once more.")};
// %1 is the typed ID, %2 the next session and %3 the one still waiting. With 1001 waiting and 1005
// typed, the arguments are 1005, 1002, 1001.
inline constexpr Text idSkipsSessions {QT_TRANSLATE_NOOP("Orvane",
    "Session %1 is not the next one: that is %2. Press Enter again to analyze %1 anyway, and %3 "
    "keeps waiting for its result.")};
// A key the field does not take.
inline constexpr Text idDigitsOnly {QT_TRANSLATE_NOOP("Orvane", "Session IDs are digits only")};
inline constexpr Text diceShowOneToSix {QT_TRANSLATE_NOOP("Orvane", "Dice show 1 to 6")};
inline constexpr Text undo {QT_TRANSLATE_NOOP("Orvane", "Undo")};
inline constexpr Text undoFailed {QT_TRANSLATE_NOOP("Orvane", "Unable to undo: %1")};
inline constexpr Text resultPlaceholder {QT_TRANSLATE_NOOP("Orvane",
    "Enter a session ID and previous dice, then choose Analyze to generate an experimental "
    "signal.")};
inline constexpr Text selectDie {QT_TRANSLATE_NOOP("Orvane", "Select")};

// Signal view
inline constexpr Text baseSignal {QT_TRANSLATE_NOOP("Orvane", "Base Signal")};
inline constexpr Text baseSignalNote {QT_TRANSLATE_NOOP(
    "Orvane", "Experimental directional signal. This is not a statistically proven probability.")};
inline constexpr Text rawScore {QT_TRANSLATE_NOOP("Orvane", "Raw Score")};
inline constexpr Text historicalCalibration {QT_TRANSLATE_NOOP("Orvane", "Historical Calibration")};
inline constexpr Text historicalConfidence {QT_TRANSLATE_NOOP("Orvane", "Historical confidence: %1")};
inline constexpr Text calibrationNote {QT_TRANSLATE_NOOP("Orvane",
    "Calibrated from actual outcomes of similar FeatureEngine states using weighted nearest "
    "neighbors and Laplace smoothing. This is not a global TAI/XIU frequency, and not a "
    "guarantee.")};
inline constexpr Text confidenceNote {QT_TRANSLATE_NOOP("Orvane",
    "Confidence refers only to the amount of historical evidence. It does not imply guaranteed "
    "prediction accuracy.")};
// Separate from probabilityAfter50: a history can have its 50 completed sessions and still hold
// too few that resemble the current one.
inline constexpr Text insufficientSimilar {
    QT_TRANSLATE_NOOP("Orvane", "Insufficient similar historical samples.")};
// The 50 is written into the text and not passed in, here as in calibrationEmpty. If the threshold
// changes, both texts and their translations have to change with it.
inline constexpr Text probabilityAfter50 {
    QT_TRANSLATE_NOOP("Orvane", "Historical probability available after 50 completed sessions.")};
inline constexpr Text similarSamples {QT_TRANSLATE_NOOP("Orvane", "Similar Samples: %1")};
inline constexpr Text totalHistoricalSamples {QT_TRANSLATE_NOOP("Orvane", "Total Historical Samples: %1")};

// Shared by several screens
inline constexpr Text insufficientData {QT_TRANSLATE_NOOP("Orvane", "Insufficient Data")};

// History
inline constexpr Text historyTitle {QT_TRANSLATE_NOOP("Orvane", "Prediction History")};
inline constexpr Text historySubtitle {QT_TRANSLATE_NOOP(
    "Orvane", "Newest sessions appear first. Open a record to enter the actual dice.")};
inline constexpr Text historyInitializing {
    QT_TRANSLATE_NOOP("Orvane", "History is still initializing.")};
inline constexpr Text back {QT_TRANSLATE_NOOP("Orvane", "Back")};
inline constexpr Text historyLoadFailed {QT_TRANSLATE_NOOP("Orvane", "Unable to load history: %1")};
inline constexpr Text historyEmpty {
    QT_TRANSLATE_NOOP("Orvane", "No predictions have been saved yet.")};
inline constexpr Text historyRowTitle {QT_TRANSLATE_NOOP("Orvane", "Session ID %1")};
// A row's summary: previous dice, prediction, TAI and XIU percentages, actual result, status and
// time. Three spaces part the pieces; a narrow list breaks its lines there.
//: Keep three spaces between the pieces: a narrow list breaks its lines there.
inline constexpr Text historySummary {QT_TRANSLATE_NOOP(
    "Orvane", "Previous Dice %1   Prediction %2   TAI %3%   XIU %4%   Actual %5   %6   %7")};
// A row without a historical probability: one dash, not two empty percentages.
//: Keep three spaces between the pieces: a narrow list breaks its lines there.
inline constexpr Text historySummaryNoProbability {QT_TRANSLATE_NOOP(
    "Orvane", "Previous Dice %1   Prediction %2   Probability —   Actual %3   %4   %5")};
// Fills the status place of a row's summary, which is %6 in historySummary but %4 in
// historySummaryNoProbability, since the latter lacks the two percentages. Arguments prepared for
// one text would land in the wrong places of the other.
inline constexpr Text statusPending {QT_TRANSLATE_NOOP("Orvane", "Pending")};
inline constexpr Text statusCorrect {QT_TRANSLATE_NOOP("Orvane", "Correct")};
inline constexpr Text statusIncorrect {QT_TRANSLATE_NOOP("Orvane", "Incorrect")};

// Session detail (its "Session ID", "Previous Dice" and "Raw Score" rows use the entries above)
inline constexpr Text sessionDetails {QT_TRANSLATE_NOOP("Orvane", "Session Details")};
inline constexpr Text recordLoadFailed {QT_TRANSLATE_NOOP("Orvane", "Unable to load record: %1")};
// A bare label, while previousTotal carries its value as "Previous Total: %1". They are two keys
// with two translations, so a new wording has to be made in both to stay alike.
inline constexpr Text detailPreviousTotal {QT_TRANSLATE_NOOP("Orvane", "Previous Total")};
inline constexpr Text detailPreviousResult {QT_TRANSLATE_NOOP("Orvane", "Previous Result")};
inline constexpr Text detailPrediction {QT_TRANSLATE_NOOP("Orvane", "Prediction")};
// A percent sign followed by neither a digit nor n is plain text: QString::arg and the replacement
// of %n both leave it alone.
inline constexpr Text detailTaiPercent {QT_TRANSLATE_NOOP("Orvane", "TAI %")};
inline constexpr Text detailXiuPercent {QT_TRANSLATE_NOOP("Orvane", "XIU %")};
inline constexpr Text detailEngine {QT_TRANSLATE_NOOP("Orvane", "Engine")};
inline constexpr Text detailCreated {QT_TRANSLATE_NOOP("Orvane", "Created")};
inline constexpr Text recordActualResult {QT_TRANSLATE_NOOP("Orvane", "Record the Actual Result")};
inline constexpr Text recordActualExplanation {QT_TRANSLATE_NOOP("Orvane",
    "After the analyzed session has finished, enter the actual dice. This labeled data improves "
    "later experimental estimates.")};
inline constexpr Text actualD1 {QT_TRANSLATE_NOOP("Orvane", "Actual D1")};
inline constexpr Text actualD2 {QT_TRANSLATE_NOOP("Orvane", "Actual D2")};
inline constexpr Text actualD3 {QT_TRANSLATE_NOOP("Orvane", "Actual D3")};
inline constexpr Text actualTotal {QT_TRANSLATE_NOOP("Orvane", "Actual Total: %1")};
inline constexpr Text actualResult {QT_TRANSLATE_NOOP("Orvane", "Actual Result: %1")};
inline constexpr Text saveActualResult {QT_TRANSLATE_NOOP("Orvane", "SAVE ACTUAL RESULT")};
inline constexpr Text saving {QT_TRANSLATE_NOOP("Orvane", "SAVING…")};
inline constexpr Text actualResultSaved {QT_TRANSLATE_NOOP("Orvane", "Actual result saved.")};
inline constexpr Text saveFailed {QT_TRANSLATE_NOOP("Orvane", "Unable to save actual result: %1")};

// Statistics
inline constexpr Text statisticsSubtitle {QT_TRANSLATE_NOOP(
    "Orvane", "Accuracy is shown only when completed, labeled predictions exist.")};
inline constexpr Text statisticsInitializing {
    QT_TRANSLATE_NOOP("Orvane", "Statistics are still initializing.")};
inline constexpr Text statisticsLoadFailed {QT_TRANSLATE_NOOP("Orvane", "Unable to load statistics: %1")};
inline constexpr Text totalPredictions {QT_TRANSLATE_NOOP("Orvane", "Total Predictions")};
inline constexpr Text completedPredictions {QT_TRANSLATE_NOOP("Orvane", "Completed Predictions")};
inline constexpr Text correctPredictions {QT_TRANSLATE_NOOP("Orvane", "Correct Predictions")};
inline constexpr Text incorrectPredictions {QT_TRANSLATE_NOOP("Orvane", "Incorrect Predictions")};
// A share of the completed predictions, not of all: 27 correct of 50 completed is 54%, however
// many are pending. With none completed there is no share to show.
inline constexpr Text accuracy {QT_TRANSLATE_NOOP("Orvane", "Accuracy")};
inline constexpr Text taiPredictions {QT_TRANSLATE_NOOP("Orvane", "TAI Predictions")};
inline constexpr Text xiuPredictions {QT_TRANSLATE_NOOP("Orvane", "XIU Predictions")};
// The window is part of the wording, here and in last500Accuracy, so a different window needs a
// new text and not just a new argument.
inline constexpr Text last100Accuracy {QT_TRANSLATE_NOOP("Orvane", "Last 100 Accuracy")};
inline constexpr Text last500Accuracy {QT_TRANSLATE_NOOP("Orvane", "Last 500 Accuracy")};
inline constexpr Text maxCorrectStreak {QT_TRANSLATE_NOOP("Orvane", "Maximum Correct Streak")};
inline constexpr Text maxIncorrectStreak {QT_TRANSLATE_NOOP("Orvane", "Maximum Incorrect Streak")};
// Under an accuracy: its 95 % interval against chance (50 %) with the verdict, one sentence each,
// and how far from telling 55 %.
inline constexpr Text betterThanChance {
    QT_TRANSLATE_NOOP("Orvane", "95% interval %1–%2%: better than chance.")};
// Takes the low bound as %1 and the high one as %2, as its three sibling verdicts do, so one pair
// of arguments serves whichever is chosen. An interval of 39–48 lies wholly under 50 and reads as
// worse.
inline constexpr Text worseThanChance {
    QT_TRANSLATE_NOOP("Orvane", "95% interval %1–%2%: worse than chance.")};
// For an interval with 50 inside it: 45–57 allows both a worse and a better accuracy than chance,
// so neither can be claimed.
inline constexpr Text noDifferentFromChance {
    QT_TRANSLATE_NOOP("Orvane", "95% interval %1–%2%: no different from chance so far.")};
// The limit of 30 is fixed in the wording and has to agree with the code that chooses this
// verdict.
inline constexpr Text tooFewToJudge {QT_TRANSLATE_NOOP(
    "Orvane", "95% interval %1–%2%: too few completed predictions to judge yet (under 30).")};
// Only %n varies; the 55 is literal. It is a count of sessions still to come, not of the total
// required.
inline constexpr Text moreNeededFor55 {QT_TRANSLATE_N_NOOP(
    "Orvane", "About %n more labelled sessions would tell a 55% accuracy from chance.")};

// The outcome road and the rolling accuracy under the cards.
inline constexpr Text outcomeRoad {QT_TRANSLATE_NOOP("Orvane", "Outcome road")};
inline constexpr Text outcomeRoadEmpty {QT_TRANSLATE_NOOP("Orvane",
    "No completed sessions yet. Record the actual dice of an analysis to start the road.")};
// The count replaces %n during the lookup, and the list of outcomes goes into %1 afterwards. The
// list should hold as many outcomes as the count says.
inline constexpr Text outcomeRoadDescription {
    QT_TRANSLATE_N_NOOP("Orvane", "Last %n outcomes, newest first: %1.")};
// Lower case, to stand inside a sentence. Keys are case-sensitive, so this is not the entry of
// statusCorrect ("Correct") and is translated separately.
inline constexpr Text correctMark {QT_TRANSLATE_NOOP("Orvane", "correct")};
inline constexpr Text wrongMark {QT_TRANSLATE_NOOP("Orvane", "wrong")};
// The 50 names the window and is repeated in rollingAccuracyEmpty and rollingAccuracyDescription;
// the three have to change together.
inline constexpr Text rollingAccuracy {
    QT_TRANSLATE_NOOP("Orvane", "Rolling accuracy (50 predictions)")};
// %n is the number completed so far, not the number lacking: after 12 predictions it reads "12 so
// far". Zero is a valid count.
inline constexpr Text rollingAccuracyEmpty {
    QT_TRANSLATE_N_NOOP("Orvane", "The chart appears after 50 completed predictions (%n so far).")};
// The order is current, lowest, highest, so %1 lies between %2 and %3: for example 52, 44 and 58.
// The closing "50%," is literal.
inline constexpr Text rollingAccuracyDescription {QT_TRANSLATE_NOOP("Orvane",
    "Rolling accuracy over 50 predictions: now %1%, lowest %2%, highest %3%. The dashed line is "
    "50%, chance.")};
inline constexpr Text totalsChartName {
    QT_TRANSLATE_NOOP("Orvane", "Totals observed against fair dice")};
inline constexpr Text fairnessHeading {QT_TRANSLATE_NOOP("Orvane", "Are the dice fair?")};
// The count is of sessions, not dice. With three dice in a session, 100 sessions give 300 faces
// but only 100 totals to compare with fair dice.
inline constexpr Text fairnessBasis {QT_TRANSLATE_N_NOOP(
    "Orvane", "From the actual dice of %n completed sessions, against what fair dice would give.")};
inline constexpr Text fairnessFaces {QT_TRANSLATE_NOOP("Orvane", "Faces 1–6: %1")};
// There are 16 totals, and fair dice do not make them equally likely: of the 216 ways three dice
// can fall, 1 gives a total of 3 and 27 give 10. %1 takes a verdict worded to follow the colon.
inline constexpr Text fairnessTotals {QT_TRANSLATE_NOOP("Orvane", "Totals 3–18: %1")};
// Starts in lower case and has no full stop because it completes another text, as in "Faces 1–6:
// consistent with fair dice".
inline constexpr Text consistentWithFairDice {
    QT_TRANSLATE_NOOP("Orvane", "consistent with fair dice")};
// Has a %1 of its own, for p, besides the one in the text it completes. Filling this one first
// keeps the two apart: "Totals 3–18: unlikely with fair dice (p = 0.003)".
inline constexpr Text unlikelyWithFairDice {
    QT_TRANSLATE_NOOP("Orvane", "unlikely with fair dice (p = %1)")};
// %n is what is still lacking, not the threshold. Both noun and verb depend on it (1 session is, 2
// sessions are), so a plural form covers the whole sentence.
inline constexpr Text fairnessMoreNeeded {
    QT_TRANSLATE_N_NOOP("Orvane", "%n more completed sessions are needed to judge.")};
// Three numbers in a fixed order: the statistic, its degrees of freedom, then p. A translation may
// move the markers about, since QString::arg goes by their numbers and not their places.
inline constexpr Text fairnessStatistic {
    QT_TRANSLATE_NOOP("Orvane", "Chi-square %1 with %2 degrees of freedom, p = %3.")};
inline constexpr Text observedExpected {QT_TRANSLATE_NOOP("Orvane", "Observed (expected): %1")};
// Whether the historical percentages came true as often as they said.
inline constexpr Text calibrationHeading {
    QT_TRANSLATE_NOOP("Orvane", "Are the historical percentages right?")};
// Counts only the completed sessions that had a percentage, so it can be smaller than the count in
// fairnessBasis: sessions analyzed before a percentage was available are left out.
inline constexpr Text calibrationBasis {QT_TRANSLATE_N_NOOP("Orvane",
    "From %n completed sessions that were given a historical percentage, scored against always "
    "saying 50/50.")};
inline constexpr Text calibrationBetter {
    QT_TRANSLATE_NOOP("Orvane", "The historical percentages do better than saying 50/50.")};
inline constexpr Text calibrationWorse {
    QT_TRANSLATE_NOOP("Orvane", "The historical percentages do worse than saying 50/50.")};
// The undecided verdict between calibrationBetter and calibrationWorse: it says that no advantage
// shows yet, not that the percentages are wrong.
inline constexpr Text calibrationNoBetter {
    QT_TRANSLATE_NOOP("Orvane", "The historical percentages do no better than 50/50 so far.")};
inline constexpr Text calibrationMoreNeeded {QT_TRANSLATE_N_NOOP(
    "Orvane", "%n more completed sessions with a historical percentage are needed to judge.")};
inline constexpr Text calibrationScores {QT_TRANSLATE_NOOP(
    "Orvane", "Brier score %1 against %2 for always saying 50/50 (lower is better); skill %3.")};
// The gain is positive when the percentages score lower than 50/50: 0.25 − 0.24 is 0.01. Its
// bounds can be negative, so "to" parts them; the dash used between percentages would run into a
// minus sign.
inline constexpr Text calibrationDifference {QT_TRANSLATE_NOOP("Orvane",
    "Average gain per session over 50/50: %1 (95% interval %2 to %3); above 0 is better.")};
// %n is replaced first, then five numbers follow: the band's two ends, the TAI share, and the two
// ends of that share's interval. For 40 sessions in the band 50–60 with 22 TAI, %3 is 55.
inline constexpr Text calibrationBand {QT_TRANSLATE_N_NOOP(
    "Orvane", "%n sessions given %1–%2% came out TAI %3% of the time (95% interval %4–%5%).")};
inline constexpr Text calibrationGiven {QT_TRANSLATE_NOOP("Orvane", "Given TAI %")};
inline constexpr Text calibrationCameOut {QT_TRANSLATE_NOOP("Orvane", "Came out TAI %")};
// Two conditions have to hold before a percentage is given, so a history past 50 completed
// sessions can still meet this text.
inline constexpr Text calibrationEmpty {QT_TRANSLATE_NOOP("Orvane",
    "No completed session has a historical percentage yet. It is given once 50 sessions are "
    "completed and enough of them are similar.")};
// On the diagonal, given and observed agree: a band given 60% that came out TAI 60% of the time
// lies on it. The interval shows how far a dot may stray by chance.
inline constexpr Text calibrationLegend {QT_TRANSLATE_NOOP("Orvane",
    "Each dot is one band of percentages, with its 95% interval. On the dashed diagonal the "
    "percentages came true as often as they said.")};

// Whether the streaks are longer, or shorter, than fair dice make them.
inline constexpr Text streaksHeading {QT_TRANSLATE_NOOP("Orvane", "Are the streaks real?")};
// The order of completion decides the streaks, not the order of the IDs. The same four results
// make four streaks as TAI, XIU, TAI, XIU but two as TAI, TAI, XIU, XIU.
inline constexpr Text streaksBasis {QT_TRANSLATE_N_NOOP("Orvane",
    "From the actual results of %n completed sessions in the order they were completed, against "
    "fair dice.")};
inline constexpr Text streaksLonger {
    QT_TRANSLATE_NOOP("Orvane", "The streaks are longer than chance makes them (p = %1).")};
// The opposite departure from streaksLonger: more changes of side than chance gives, hence shorter
// streaks. Both are findings against chance, so a small p alone does not tell which text applies.
inline constexpr Text streaksAlternate {
    QT_TRANSLATE_NOOP("Orvane", "TAI and XIU alternate more than chance makes them (p = %1).")};
inline constexpr Text streaksLikeChance {
    QT_TRANSLATE_NOOP("Orvane", "The streaks look like chance (p = %1).")};
// Both sides need 10, not their sum: TAI 25 and XIU 9 is still too few. A lookup takes one count
// for its plural form, and this text has two, so they are numbered markers beside the names with
// no noun to inflect.
inline constexpr Text streaksTooFew {QT_TRANSLATE_NOOP("Orvane",
    "The streaks are judged once TAI and XIU have 10 sessions each (now TAI %1, XIU %2).")};
// %n is the number of streaks, %1 the number expected and %2 the z value. For the same number of
// sessions, fewer streaks mean longer ones.
inline constexpr Text streaksRuns {
    QT_TRANSLATE_N_NOOP("Orvane", "%n streaks, where fair dice would give about %1 (z = %2).")};
inline constexpr Text streaksLongest {
    QT_TRANSLATE_N_NOOP("Orvane", "The longest streak is %n sessions.")};
// A share of whole histories, not of sessions or streaks: 30 means that 30 in 100 fair histories
// of this length contain a streak at least as long somewhere.
inline constexpr Text streaksLongestChance {QT_TRANSLATE_NOOP(
    "Orvane", "Fair dice give a streak at least this long in %1% of histories this long.")};
inline constexpr Text streakRoad {QT_TRANSLATE_NOOP("Orvane", "Streak road")};
// Counts streaks, not outcomes as outcomeRoadDescription does: TAI, TAI, XIU, TAI is four outcomes
// but three streaks.
inline constexpr Text streakRoadDescription {
    QT_TRANSLATE_N_NOOP("Orvane", "Last %n streaks, newest first: %1.")};
// The workbook's Summary sheet
inline constexpr Text workbookFace {QT_TRANSLATE_NOOP("Orvane", "Face")};
// Like the other labels of the sheet it has no marker: the value stays outside the text, where the
// screens' sentences, such as fairnessStatistic, carry theirs within.
inline constexpr Text workbookTotal {QT_TRANSLATE_NOOP("Orvane", "Total")};
inline constexpr Text workbookObserved {QT_TRANSLATE_NOOP("Orvane", "Observed")};
inline constexpr Text workbookExpected {QT_TRANSLATE_NOOP("Orvane", "Expected")};
inline constexpr Text workbookChiSquare {QT_TRANSLATE_NOOP("Orvane", "Chi-square")};
inline constexpr Text workbookDegreesOfFreedom {QT_TRANSLATE_NOOP("Orvane", "Degrees of freedom")};
inline constexpr Text workbookPValue {QT_TRANSLATE_NOOP("Orvane", "p-value")};
inline constexpr Text workbookBrierScore {QT_TRANSLATE_NOOP("Orvane", "Brier score")};
// The reference for the score above it: in the one-probability form, even odds give 0.25 whatever
// the outcomes were.
inline constexpr Text workbookBrierOfEvenOdds {QT_TRANSLATE_NOOP("Orvane", "Brier score of 50/50")};
inline constexpr Text workbookBrierSkill {QT_TRANSLATE_NOOP("Orvane", "Brier skill")};
inline constexpr Text workbookCalibrationDifference {
    QT_TRANSLATE_NOOP("Orvane", "Calibration difference")};
inline constexpr Text workbookCalibrationLow {
    QT_TRANSLATE_NOOP("Orvane", "Calibration interval low")};
inline constexpr Text workbookCalibrationHigh {
    QT_TRANSLATE_NOOP("Orvane", "Calibration interval high")};
inline constexpr Text workbookRuns {QT_TRANSLATE_NOOP("Orvane", "Runs")};
inline constexpr Text workbookExpectedRuns {QT_TRANSLATE_NOOP("Orvane", "Expected runs")};
inline constexpr Text workbookRunsZ {QT_TRANSLATE_NOOP("Orvane", "Runs z")};
// Named apart from workbookPValue, which goes with the chi-square figures, so the two p-values on
// the sheet cannot be confused.
inline constexpr Text workbookRunsP {QT_TRANSLATE_NOOP("Orvane", "Runs p")};
inline constexpr Text workbookLongestStreak {QT_TRANSLATE_NOOP("Orvane", "Longest streak")};
inline constexpr Text workbookStreakChance {
    QT_TRANSLATE_NOOP("Orvane", "Chance of a streak this long")};
// The reliability table's columns.
inline constexpr Text workbookPercentage {QT_TRANSLATE_NOOP("Orvane", "Percentage")};
inline constexpr Text workbookSessions {QT_TRANSLATE_NOOP("Orvane", "Sessions")};
// The average of the percentages given, which need not be the middle of the band: 51, 52 and 53
// average 52 in a band of 50–60, whose middle is 55.
inline constexpr Text workbookMeanPercentage {QT_TRANSLATE_NOOP("Orvane", "Mean percentage")};
inline constexpr Text workbookTaiShare {QT_TRANSLATE_NOOP("Orvane", "TAI share %")};
inline constexpr Text workbookIntervalLow {QT_TRANSLATE_NOOP("Orvane", "Interval low %")};
inline constexpr Text workbookIntervalHigh {QT_TRANSLATE_NOOP("Orvane", "Interval high %")};
// Explains both series at once. The marks are not level, because middle totals come up more often
// than 3 or 18 even with fair dice.
inline constexpr Text totalsChartLegend {QT_TRANSLATE_NOOP("Orvane",
    "Bars: how often each total from 3 to 18 came up; marks: what fair dice would give.")};

// Settings
inline constexpr Text userDataFolder {QT_TRANSLATE_NOOP("Orvane", "User Data Folder")};
inline constexpr Text initializing {QT_TRANSLATE_NOOP("Orvane", "Initializing…")};
inline constexpr Text appearance {QT_TRANSLATE_NOOP("Orvane", "Appearance")};
inline constexpr Text theme {QT_TRANSLATE_NOOP("Orvane", "Theme")};
inline constexpr Text themeDark {QT_TRANSLATE_NOOP("Orvane", "Dark")};
inline constexpr Text themeLight {QT_TRANSLATE_NOOP("Orvane", "Light")};
inline constexpr Text themeSystem {QT_TRANSLATE_NOOP("Orvane", "As the system")};
inline constexpr Text rounds {QT_TRANSLATE_NOOP("Orvane", "Rounds")};
inline constexpr Text quickRounds {QT_TRANSLATE_NOOP("Orvane", "Quick rounds")};
inline constexpr Text quickRoundsExplanation {QT_TRANSLATE_NOOP("Orvane",
    "Record the session just played from the dice I type, and offer the next session ID.")};
inline constexpr Text yourData {QT_TRANSLATE_NOOP("Orvane", "Your Data")};
inline constexpr Text yourDataExplanation {QT_TRANSLATE_NOOP(
    "Orvane", "Take your history to a spreadsheet or another computer, and bring it back.")};
// The ellipsis is the single character …, not three full stops. Typing three stops makes a new
// key, and the existing translation is no longer found.
inline constexpr Text exportCsv {QT_TRANSLATE_NOOP("Orvane", "Export CSV…")};
inline constexpr Text exportWorkbook {QT_TRANSLATE_NOOP("Orvane", "Export workbook…")};
inline constexpr Text importCsv {QT_TRANSLATE_NOOP("Orvane", "Import CSV…")};
inline constexpr Text backUpDatabase {QT_TRANSLATE_NOOP("Orvane", "Back up database…")};
inline constexpr Text restoreDatabase {QT_TRANSLATE_NOOP("Orvane", "Restore database…")};
// A Qt file dialog takes its name patterns from the parentheses. A translation may change the
// words before them but has to keep "(*.csv)" as it is, or the dialog filters for something else.
inline constexpr Text csvFiles {QT_TRANSLATE_NOOP("Orvane", "CSV files (*.csv)")};
inline constexpr Text workbookFiles {QT_TRANSLATE_NOOP("Orvane", "Excel workbooks (*.xlsx)")};
inline constexpr Text databaseFiles {QT_TRANSLATE_NOOP("Orvane", "Databases (*.db)")};
// The lookup replaces %n before the caller puts the file into %1. In that order a path that
// happens to contain "%n" is left as it is.
inline constexpr Text exported {QT_TRANSLATE_N_NOOP("Orvane", "Exported %n sessions to %1.")};
inline constexpr Text imported {QT_TRANSLATE_N_NOOP("Orvane", "Imported %n sessions.")};
// A sentence of its own beside imported, since a lookup can inflect for one count only: 12
// imported and 3 skipped need two lookups.
inline constexpr Text importSkipped {
    QT_TRANSLATE_N_NOOP("Orvane", "%n sessions already stored were skipped.")};
inline constexpr Text backedUp {QT_TRANSLATE_NOOP("Orvane", "Backed up the database to %1.")};
// %1 is the backup read, %2 the copy kept of the former database. Paths can contain "%2"
// themselves, so both belong in one QString::arg call: with chained calls, the second would also
// fill a marker brought in by the first path.
inline constexpr Text restored {
    QT_TRANSLATE_NOOP("Orvane", "Restored the database from %1. The previous one was kept as %2.")};
// Asked before anything is replaced. It tells the user that the current database is kept, so that
// copy has to come before the replacement.
inline constexpr Text restoreQuestion {QT_TRANSLATE_NOOP("Orvane",
    "Replace your history with the sessions in %1? The current database is kept beside it "
    "first.")};
inline constexpr Text restoreAction {QT_TRANSLATE_NOOP("Orvane", "Restore")};
inline constexpr Text cancel {QT_TRANSLATE_NOOP("Orvane", "Cancel")};
// Only the words around %1 are translated by this entry; the reason is inserted as it is given, in
// whatever language it comes.
inline constexpr Text exportFailed {QT_TRANSLATE_NOOP("Orvane", "Export failed: %1")};
inline constexpr Text importFailed {QT_TRANSLATE_NOOP("Orvane", "Import failed: %1")};
inline constexpr Text backupFailed {QT_TRANSLATE_NOOP("Orvane", "Backup failed: %1")};
inline constexpr Text restoreFailed {QT_TRANSLATE_NOOP("Orvane", "Restore failed: %1")};

// About
inline constexpr Text versionLabel {QT_TRANSLATE_NOOP("Orvane", "Version:\n%1")};
inline constexpr Text currentVersion {QT_TRANSLATE_NOOP("Orvane", "Current Version: %1")};
inline constexpr Text remoteVersion {QT_TRANSLATE_NOOP("Orvane", "Remote Version: %1")};
inline constexpr Text officialWebsite {QT_TRANSLATE_NOOP("Orvane", "Official Website")};
inline constexpr Text userGuide {QT_TRANSLATE_NOOP("Orvane", "User Guide")};
inline constexpr Text checkForUpdates {QT_TRANSLATE_NOOP("Orvane", "Check for Updates")};
inline constexpr Text checking {QT_TRANSLATE_NOOP("Orvane", "CHECKING…")};
inline constexpr Text releaseNotes {QT_TRANSLATE_NOOP("Orvane", "Release Notes")};
inline constexpr Text noReleaseNotes {
    QT_TRANSLATE_NOOP("Orvane", "No release notes are available yet.")};
// %1 is the version on offer. The update can be put off, unlike the one in updateRequired, which
// bars the analyzer until it is installed.
inline constexpr Text optionalUpdate {QT_TRANSLATE_NOOP("Orvane", "Optional update %1")};
inline constexpr Text optionalUpdateSubtitle {QT_TRANSLATE_NOOP(
    "Orvane", "You can continue using the analyzer while this update is available.")};
// One source has one translation: entries with the same English would share it, because
// translated() passes no disambiguation. If "Update" is ever needed as a noun too, it needs a
// different source text.
inline constexpr Text update {QT_TRANSLATE_NOOP("Orvane", "Update")};
inline constexpr Text close {QT_TRANSLATE_NOOP("Orvane", "Close")};
inline constexpr Text keyboardShortcuts {QT_TRANSLATE_NOOP("Orvane", "Keyboard Shortcuts")};
// The literals form one text with a line break after each topic, so altering one shortcut changes
// the key of the whole list and its translation has to be renewed. The keys named here are only
// words: a changed binding has to be copied in by hand. Ctrl+1 to Ctrl+5 follow the order of the
// five names after them.
inline constexpr Text shortcutsList {QT_TRANSLATE_NOOP("Orvane",
    "Ctrl+1 … Ctrl+5: Analyzer, History, Statistics, Settings, About\n"
    "Enter or Space presses the focused button\n"
    "Analyzer: Tab goes from the session ID to the dice and ANALYZE; 1–6 set the focused die "
    "and move on; Enter analyzes. With quick rounds, the next round is the three dice of the "
    "session just played and Enter; Ctrl+Z takes the last round back\n"
    "History: Enter opens a session; Home and End go to the ends\n"
    "Session details: 1–6 set the actual dice in turn; Ctrl+S saves; Esc goes back\n"
    "Statistics: the arrows, PageUp, PageDown, Home and End scroll\n"
    "Alt+F4 quits (Ctrl+Q on Linux)")};

// Update required
inline constexpr Text updateRequiredTitle {QT_TRANSLATE_NOOP("Orvane", "Update Required")};
// A history that would not open at start-up, and a backup offered in its place.
inline constexpr Text recoveryTitle {
    QT_TRANSLATE_NOOP("Orvane", "Your History Could Not Be Opened")};
// %1 takes an age worded to fit mid-sentence, such as hoursAgo: with 3 it reads "A backup taken 3
// hours ago". The remark in parentheses is %2.
inline constexpr Text recoveryQuestion {QT_TRANSLATE_NOOP("Orvane",
    "Your history could not be opened or failed its check. A backup taken %1 (%2) passes its "
    "check. Restore it? The damaged file is kept beside it.")};
// Leaves out the promise to keep the damaged file, because a missing history has no file to keep.
inline constexpr Text recoveryQuestionMissing {QT_TRANSLATE_NOOP("Orvane",
    "Your history file is missing. A backup taken %1 (%2) passes its check. Restore it?")};
// Covers ages of no full hour: 59 minutes would otherwise read "0 hours ago".
inline constexpr Text underAnHourAgo {QT_TRANSLATE_NOOP("Orvane", "less than an hour ago")};
inline constexpr Text hoursAgo {QT_TRANSLATE_N_NOOP("Orvane", "%n hours ago")};
// Counts whole days passed in by the caller. Where hours give way to days is not settled by these
// texts.
inline constexpr Text daysAgo {QT_TRANSLATE_N_NOOP("Orvane", "%n days ago")};
inline constexpr Text restoreBackupAction {QT_TRANSLATE_NOOP("Orvane", "Restore Backup")};
inline constexpr Text notNow {QT_TRANSLATE_NOOP("Orvane", "Not Now")};
inline constexpr Text recovered {QT_TRANSLATE_NOOP(
    "Orvane", "Your history was restored from the backup. The damaged file was kept as %1.")};
// Has no %1, unlike recovered. Calling QString::arg on it would insert nothing and only log a
// warning, so the two cases need separate handling.
inline constexpr Text recoveredMissing {
    QT_TRANSLATE_NOOP("Orvane", "Your history was restored from the backup.")};

// A start that found another Orvane on the history which neither answered nor ended.
inline constexpr Text stillClosing {QT_TRANSLATE_NOOP("Orvane",
    "Orvane is already open on your history, or still closing, and does not answer. Try again in "
    "a moment.")};

inline constexpr Text updateFailedTitle {QT_TRANSLATE_NOOP("Orvane", "Update Failed")};
inline constexpr Text updateFailedNotice {QT_TRANSLATE_NOOP(
    "Orvane", "The update could not be installed. Orvane is unchanged and works as before.")};
// With the version offered, and without one.
inline constexpr Text updateRequiredTo {QT_TRANSLATE_NOOP(
    "Orvane", "Installed version %1 must be updated to %2 before the analyzer can be used.")};
// Used when no offered version is known. It has only %1, the installed version; filling
// updateRequiredTo with an empty second argument would leave a gap after "updated to".
inline constexpr Text updateRequired {QT_TRANSLATE_NOOP(
    "Orvane", "Installed version %1 must be updated before the analyzer can be used.")};
inline constexpr Text downloadAndInstall {
    QT_TRANSLATE_NOOP("Orvane", "Download and Install Update")};

}  // namespace text
}  // namespace orvane
