#pragma once

#include <QObject>
#include <QPointer>

class QWidget;

// While work runs beside the windows, none of them takes the user's input but `unntatt` (the
// progress dialog) and what lies in it. The dialog waits a moment before it shows, so that short
// work shows nothing, and until then it blocks nothing: a click, a key, a shortcut or the closing
// of a window would start commands on data the work is using.
class Inndatasperre : public QObject {
public:
    explicit Inndatasperre(QWidget* unntatt);
    ~Inndatasperre() override;
    Inndatasperre(const Inndatasperre&) = delete;
    Inndatasperre& operator=(const Inndatasperre&) = delete;

protected:
    bool eventFilter(QObject* mottaker, QEvent* hendelse) override;

private:
    QPointer<QWidget> m_unntatt;
};
