#pragma once
// Translated names of rule types, scene types, traffic scenes and lenses (context "QObject").
#include <QString>
#include <QtGlobal>

// The rule type's name; empty for an unknown code and for any value above 32 bits.
QString GetRuleTypeName(quint64 ruleType);
// The scene type key's display name ("Normal", "ATM", "Traffic", ...); empty for another key.
QString TranslateSceneType(const char* key);
// The traffic scene key's display name ("Gate", "Junction", ...); empty for another key.
QString TranslateTrafficSceneName(const char* key);
// "Usual Lens" translated; any other name as it is.
QString TranslateLensName(const QString& name);
