// The toolkit's base exception class: what the application object catches and shows.
#pragma once

#include <QString>
#include <exception>

class Exception : public std::exception {
public:
    explicit Exception(QString message) : Message(std::move(message)), utf8_(Message.toUtf8()) {}
    const char* what() const noexcept override { return utf8_.constData(); }

    const QString Message;

private:
    QByteArray utf8_;
};
