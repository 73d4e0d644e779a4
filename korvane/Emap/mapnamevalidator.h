#pragma once

#include <QRegExp>
#include <QRegExpValidator>

class QLineEdit;

// The characters a map name or a map item's name may hold, for the new-map dialog and the in-place name
// editors alike. A field given this validator says what it left out: a typed or pasted character no name
// may hold is refused with a tool tip that names it, and so is the tail of a name that outgrows 31 bytes
// (Tell and CutText, called by the fields that cut).
class MapNameValidator : public QRegExpValidator
{
    Q_OBJECT
public:
    // The field's validator; the field tells the operator what it refuses from now on.
    static MapNameValidator* Install(QLineEdit* field, QObject* parent);

    static QRegExp Pattern();
    // The characters of the text that no name may hold, each once, in the order they come.
    static QString RefusedCharacters(const QString& text);
    // What a field tells when it refused those characters, or cut the name to the kept text.
    static QString RefusedText(const QString& characters);
    static QString CutText(const QString& kept);
    // Shows the text as a tool tip under the field.
    static void Tell(QLineEdit* field, const QString& text);

    State validate(QString& input, int& pos) const override;

signals:
    void SignalRefused(const QString& characters);

private:
    explicit MapNameValidator(QObject* parent);
};
