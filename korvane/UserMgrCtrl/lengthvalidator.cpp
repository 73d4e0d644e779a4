/*
 * Refuses text too long in characters or UTF-8 bytes: with limit 32, ten three-byte characters
 * (30) pass, eleven (33) fail.
 */
#include "UserMgrCtrl/lengthvalidator.h"

LengthValidator::LengthValidator(int limit, QObject* parent) : QValidator(parent), m_limit(limit)
{
}

QValidator::State LengthValidator::validate(QString& text, int& /*pos*/) const
{
    if (text.length() < m_limit && text.toUtf8().size() < m_limit)
        return Acceptable;
    return Invalid;
}
