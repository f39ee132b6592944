#pragma once

#include <QDialog>

class QLineEdit;

// The text-line dialog: one text of at most 70 characters for a line without a product.
class TTekstLinjeSkjerm : public QDialog {
    Q_OBJECT

public:
    explicit TTekstLinjeSkjerm(QWidget* forelder = nullptr);

    QLineEdit* Tekst;
};
