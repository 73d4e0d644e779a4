#include "ivora/ivoraruletext.h"

#include <algorithm>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace Ivora {

namespace {

const int kNameSize = 128;
const int kEnableOffset = 128;

// The rules array of the text, and the document it sits in.
bool FindRules(const QByteArray& text, QJsonObject* root, QJsonArray* rules)
{
    const QJsonDocument document = QJsonDocument::fromJson(text);
    if (!document.isObject())
        return false;
    *root = document.object();
    const QJsonValue value = root->value(QStringLiteral("params")).toObject().value(QStringLiteral("table"))
                                 .toObject().value(QStringLiteral("Rules"));
    if (!value.isArray())
        return false;
    *rules = value.toArray();
    for (const QJsonValue& rule : *rules) {
        if (!rule.isObject() || !rule.toObject().value(QStringLiteral("Data")).isArray())
            return false;
    }
    return true;
}

// The first bytes of a rule's record (name and enable byte), from its runs.
QByteArray Head(const QJsonArray& runs)
{
    QByteArray head(kEnableOffset + 1, '\0');
    for (const QJsonValue& value : runs) {
        const QJsonArray run = value.toArray();
        const int offset = run.at(0).toInt(-1);
        const QByteArray bytes = QByteArray::fromBase64(run.at(1).toString().toLatin1());
        for (int i = 0; offset >= 0 && i < bytes.size() && offset + i < head.size(); ++i)
            head[offset + i] = bytes[i];
    }
    return head;
}

QJsonArray WithEnableByte(QJsonArray runs, bool enabled)
{
    for (int i = 0; i < runs.size(); ++i) {
        const QJsonArray run = runs.at(i).toArray();
        const int offset = run.at(0).toInt(-1);
        QByteArray bytes = QByteArray::fromBase64(run.at(1).toString().toLatin1());
        if (offset >= 0 && offset <= kEnableOffset && kEnableOffset < offset + bytes.size()) {
            bytes[kEnableOffset - offset] = enabled ? 1 : 0;
            runs.replace(i, QJsonArray{offset, QString::fromLatin1(bytes.toBase64())});
            return runs;
        }
    }
    if (!enabled)
        return runs;   // no run holds the byte: it is zero already
    runs.append(QJsonArray{kEnableOffset, QStringLiteral("AQ==")});
    QVariantList sorted = runs.toVariantList();
    std::stable_sort(sorted.begin(), sorted.end(), [](const QVariant& a, const QVariant& b) {
        return a.toList().value(0).toInt() < b.toList().value(0).toInt();
    });
    return QJsonArray::fromVariantList(sorted);
}

QByteArray Compact(const QJsonValue& value)
{
    if (value.isObject())
        return QJsonDocument(value.toObject()).toJson(QJsonDocument::Compact);
    if (value.isArray())
        return QJsonDocument(value.toArray()).toJson(QJsonDocument::Compact);
    // A scalar: wrapped in an array and unwrapped again.
    const QByteArray wrapped = QJsonDocument(QJsonArray{value}).toJson(QJsonDocument::Compact);
    return wrapped.mid(1, wrapped.size() - 2);
}

} // namespace

bool ReadRules(const QByteArray& text, std::vector<RuleEntry>* rules)
{
    QJsonObject root;
    QJsonArray array;
    if (!FindRules(text, &root, &array))
        return false;
    rules->clear();
    for (const QJsonValue& value : array) {
        const QJsonObject object = value.toObject();
        const QByteArray head = Head(object.value(QStringLiteral("Data")).toArray());
        RuleEntry rule;
        rule.name = QString::fromLocal8Bit(head.left(kNameSize).constData());
        rule.type = object.value(QStringLiteral("Type")).toInt();
        rule.enabled = head.at(kEnableOffset) != 0;
        rules->push_back(rule);
    }
    return true;
}

bool WithEnableFlags(const QByteArray& text, const std::vector<bool>& enabled, QByteArray* out)
{
    QJsonObject root;
    QJsonArray array;
    if (!FindRules(text, &root, &array) || size_t(array.size()) != enabled.size())
        return false;
    for (int i = 0; i < array.size(); ++i) {
        QJsonObject rule = array.at(i).toObject();
        rule.insert(QStringLiteral("Data"), WithEnableByte(rule.value(QStringLiteral("Data")).toArray(), enabled[size_t(i)]));
        array.replace(i, rule);
    }
    QJsonObject params = root.value(QStringLiteral("params")).toObject();
    QJsonObject table = params.value(QStringLiteral("table")).toObject();
    table.insert(QStringLiteral("Rules"), array);
    params.insert(QStringLiteral("table"), table);
    QByteArray result = "{\"params\":" + Compact(params);
    for (auto it = root.begin(); it != root.end(); ++it) {
        if (it.key() != QLatin1String("params"))
            result += ',' + Compact(QJsonValue(it.key())) + ':' + Compact(it.value());
    }
    result += '}';
    *out = result;
    return true;
}

} // namespace Ivora
