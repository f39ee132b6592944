#pragma once

#include <QString>

// Compares a text (a report's page dump, for instance) with a reference file kept in the source
// tree under tests/, named relative to that folder ("platform/referanser/x.txt"). A missing or
// different file fails the test and names the first differing line. With the environment
// variable KORNAVIK_NYE_REFERANSER=1 the text is written to the file instead, and the test still
// fails, so a new or changed reference is always looked at before it is committed.
// Returns true when the two agree; the caller passes the result to QVERIFY2 with feil.
bool stemmerMedReferanse(const QString& referanse, const QString& faktisk, QString* feil);
