#include "Emap/mapnamevalidator.h"

#include <QLineEdit>
#include <QToolTip>

MapNameValidator::MapNameValidator(QObject* parent)
    : QRegExpValidator(Pattern(), parent)
{
}

MapNameValidator* MapNameValidator::Install(QLineEdit* field, QObject* parent)
{
    auto* validator = new MapNameValidator(parent);
    field->setValidator(validator);
    connect(validator, &MapNameValidator::SignalRefused, field,
            [field](const QString& characters) { Tell(field, RefusedText(characters)); });
    return validator;
}

QRegExp MapNameValidator::Pattern()
{
    return QRegExp(QStringLiteral("^[a-zA-Z0-9._!@()\\[\\]{};',=+&^%~`\\- \\x0370-\\x9FA5]*$"), Qt::CaseSensitive,
                   QRegExp::RegExp);
}

QString MapNameValidator::RefusedCharacters(const QString& text)
{
    static const QRegExp one(QStringLiteral("[a-zA-Z0-9._!@()\\[\\]{};',=+&^%~`\\- \\x0370-\\x9FA5]"),
                             Qt::CaseSensitive, QRegExp::RegExp);
    QString refused;
    for (int i = 0; i < text.size(); ++i) {
        // A character outside the basic plane comes as a pair of halves: it is refused whole.
        const int length = text.at(i).isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
        const QString character = text.mid(i, length);
        i += length - 1;
        if (!one.exactMatch(character) && !refused.contains(character))
            refused += character;
    }
    return refused;
}

QString MapNameValidator::RefusedText(const QString& characters)
{
    QStringList shown;
    for (int i = 0; i < characters.size(); ++i) {
        const int length = characters.at(i).isHighSurrogate() && i + 1 < characters.size() ? 2 : 1;
        const QString character = characters.mid(i, length);
        i += length - 1;
        // Control characters and blanks other than the space have no face: they are shown by their code.
        const QChar first = character.at(0);
        shown << (first.isPrint() && !first.isSpace() ? character
                                                      : QStringLiteral("U+%1").arg(first.unicode(), 4, 16, QLatin1Char('0')).toUpper());
    }
    return tr("A name cannot hold %1: it was left out.").arg(shown.join(QLatin1Char(' ')));
}

QString MapNameValidator::CutText(const QString& kept)
{
    return tr("A name holds at most 31 bytes: it was cut to \"%1\".").arg(kept);
}

void MapNameValidator::Tell(QLineEdit* field, const QString& text)
{
    if (field == nullptr)
        return;
    QToolTip::showText(field->mapToGlobal(QPoint(0, field->height())), text, field);
}

QValidator::State MapNameValidator::validate(QString& input, int& pos) const
{
    const State state = QRegExpValidator::validate(input, pos);
    if (state == Invalid) {
        const QString refused = RefusedCharacters(input);
        if (!refused.isEmpty())
            emit const_cast<MapNameValidator*>(this)->SignalRefused(refused);
    }
    return state;
}
