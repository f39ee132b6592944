#pragma once

#include <QString>
#include <stdexcept>

// Every failure of the table engine becomes this one exception, carrying SQLite's own message,
// so the application's handler can show it and the command stops.
class DbFeil : public std::runtime_error {
public:
    explicit DbFeil(const QString& melding);
    QString melding() const;
};
