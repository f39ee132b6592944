#pragma once

#include <QDialog>
#include <QString>

class Lenkeetikett;
class QLabel;
class QPushButton;

// The reminder shown every time the main window closes: copy every file of the data folder to
// a separate medium. The folder is a link that opens it in the file browser. When the date of
// the last backup is known, `sisteKopiTekst` gives one more line about it.
class TSikkerhetskopiSkjerm : public QDialog {
    Q_OBJECT

public:
    TSikkerhetskopiSkjerm(QWidget* parent, const QString& datakatalog, const QString& sisteKopiTekst = {});

    // The full path the link stands for (the label may shorten a long one to fit).
    QString baneTekst() const { return m_datakatalog; }
    Lenkeetikett* bane() const { return m_bane; }
    QPushButton* okKnapp() const { return m_ok; }
    QLabel* sisteKopi() const { return m_sisteKopi; }

public slots:
    void baneClick();
    void Button1Click();

private:
    QString m_datakatalog;
    Lenkeetikett* m_bane = nullptr;
    QLabel* m_sisteKopi = nullptr;
    QPushButton* m_ok = nullptr;
};
