<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US" sourcelanguage="en">
<context>
    <name>Orvane</name>
    <message numerus="yes">
        <source>About %n more labelled sessions would tell a 55% accuracy from chance.</source>
        <translation>
            <numerusform>About %n more labelled session would tell a 55% accuracy from chance.</numerusform>
            <numerusform>About %n more labelled sessions would tell a 55% accuracy from chance.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Last %n outcomes, newest first: %1.</source>
        <translation>
            <numerusform>Last outcome: %1.</numerusform>
            <numerusform>Last %n outcomes, newest first: %1.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>The chart appears after 50 completed predictions (%n so far).</source>
        <translation>
            <numerusform>The chart appears after 50 completed predictions (%n so far).</numerusform>
            <numerusform>The chart appears after 50 completed predictions (%n so far).</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>From the actual dice of %n completed sessions, against what fair dice would give.</source>
        <translation>
            <numerusform>From the actual dice of %n completed session, against what fair dice would give.</numerusform>
            <numerusform>From the actual dice of %n completed sessions, against what fair dice would give.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n more completed sessions are needed to judge.</source>
        <translation>
            <numerusform>%n more completed session is needed to judge.</numerusform>
            <numerusform>%n more completed sessions are needed to judge.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>From %n completed sessions that were given a historical percentage, scored against always saying 50/50.</source>
        <translation>
            <numerusform>From %n completed session that was given a historical percentage, scored against always saying 50/50.</numerusform>
            <numerusform>From %n completed sessions that were given a historical percentage, scored against always saying 50/50.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n more completed sessions with a historical percentage are needed to judge.</source>
        <translation>
            <numerusform>%n more completed session with a historical percentage is needed to judge.</numerusform>
            <numerusform>%n more completed sessions with a historical percentage are needed to judge.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n sessions given %1–%2% came out TAI %3% of the time (95% interval %4–%5%).</source>
        <translation>
            <numerusform>%n session given %1–%2% came out TAI %3% of the time (95% interval %4–%5%).</numerusform>
            <numerusform>%n sessions given %1–%2% came out TAI %3% of the time (95% interval %4–%5%).</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>From the actual results of %n completed sessions in the order they were completed, against fair dice.</source>
        <translation>
            <numerusform>From the actual result of %n completed session, against fair dice.</numerusform>
            <numerusform>From the actual results of %n completed sessions in the order they were completed, against fair dice.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n streaks, where fair dice would give about %1 (z = %2).</source>
        <translation>
            <numerusform>%n streak, where fair dice would give about %1 (z = %2).</numerusform>
            <numerusform>%n streaks, where fair dice would give about %1 (z = %2).</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>The longest streak is %n sessions.</source>
        <translation>
            <numerusform>The longest streak is %n session.</numerusform>
            <numerusform>The longest streak is %n sessions.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Last %n streaks, newest first: %1.</source>
        <translation>
            <numerusform>Last streak: %1.</numerusform>
            <numerusform>Last %n streaks, newest first: %1.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Exported %n sessions to %1.</source>
        <translation>
            <numerusform>Exported %n session to %1.</numerusform>
            <numerusform>Exported %n sessions to %1.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n hours ago</source>
        <translation>
            <numerusform>%n hour ago</numerusform>
            <numerusform>%n hours ago</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n days ago</source>
        <translation>
            <numerusform>%n day ago</numerusform>
            <numerusform>%n days ago</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Imported %n sessions.</source>
        <translation>
            <numerusform>Imported %n session.</numerusform>
            <numerusform>Imported %n sessions.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n sessions already stored were skipped.</source>
        <translation>
            <numerusform>%n session already stored was skipped.</numerusform>
            <numerusform>%n sessions already stored were skipped.</numerusform>
        </translation>
    </message>
</context>
</TS>
