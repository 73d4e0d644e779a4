#pragma once

#include <vector>

#include <QByteArray>
#include <QString>

namespace Ivora {

// One rule of a "VideoAnalyseRule" text as the dialogs list it.
struct RuleEntry
{
    QString name;
    int type = 0;
    bool enabled = false;
};

// The rules of a "VideoAnalyseRule" text: {"params":{"table":{"Rules":[{"Type":2,"Size":..,"Data":[[offset,
// "base64"],...]}]}},...}, where Data lists the non-zero runs of the rule's record; the record begins with
// the rule's name (128 bytes, NUL-terminated, local 8-bit) and its enable byte. False for a text of
// another form.
bool ReadRules(const QByteArray& text, std::vector<RuleEntry>* rules);
// The same text with each rule's enable byte set from enabled (in rule order, as many as there are rules)
// and "params" first, as the device writes it. False for a text of another form or a count that differs.
bool WithEnableFlags(const QByteArray& text, const std::vector<bool>& enabled, QByteArray* out);

} // namespace Ivora
