#pragma once

#include <QDialog>
#include <QUrl>

class Lenkeetikett;
class QLabel;
class QPushButton;

// The about box: the product picture, the version, the maker's notice and a link to the
// maker's web site.
class TomSkjerm : public QDialog {
    Q_OBJECT

public:
    explicit TomSkjerm(QWidget* parent = nullptr);

    static QUrl nettsted();
    QLabel* versjon() const { return m_versjon; }
    Lenkeetikett* lenke() const { return m_lenke; }
    QPushButton* okKnapp() const { return m_ok; }

public slots:
    void LenkeClick();

private:
    QLabel* m_versjon = nullptr;
    Lenkeetikett* m_lenke = nullptr;
    QPushButton* m_ok = nullptr;
};
