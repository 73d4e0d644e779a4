#pragma once

#include <QValidator>

// Accepts a text only while both its length in characters and its UTF-8 length in bytes stay below the
// limit: a text that fits a fixed byte field of that size with its terminating zero.
class LengthValidator : public QValidator
{
    Q_OBJECT
public:
    explicit LengthValidator(int limit, QObject* parent = nullptr);

    State validate(QString& text, int& pos) const override;

private:
    int m_limit;
};
