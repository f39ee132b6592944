#pragma once

#include <QList>
#include <QRectF>
#include <QString>

// The words of a PDF as `pdftotext -bbox` (poppler-utils) reads them back, each with its box
// in millimetres from its page's top-left corner.
struct PdfOrd {
    QString tekst;
    QRectF rect;
    int side = 1; // from 1
};

// Every word of every page; empty when pdftotext fails. `sider`, when given, gets the number
// of pages.
QList<PdfOrd> lesPdfOrd(const QString& pdf, int* sider = nullptr);

// The first word with exactly this text, on page `side` when it is above 0; nullptr when none.
const PdfOrd* finnPdfOrd(const QList<PdfOrd>& ord, const QString& tekst, int side = 0);
