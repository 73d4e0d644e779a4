#include "ClientInitCtrl/securityquestionsmanager.h"

#include <QCoreApplication>
#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include "Encryption/encvudeveapi.h"
#include "Encryption/pcvalue.h"
#include "View/Common/vudevefunc.h"
#include "facetta/vudevefun.h"
#include "os/oswholefile.h"

namespace {
// The file holds its root and one level of answers below it.
constexpr int kMaxDepth = 2;

bool AnswersWhole(const QString& path);

// Another document under this name, or one that declares a document type or nests deeper than the questions
// file ever does, or whose answers are not what the client writes, is not the questions file; it never
// replaces the backup copy.
[[maybe_unused]] const bool s_clientConfigRule = Facetta::VudeveFun::SetConfigFileRule(
    QStringLiteral("ClientConfig.xml"), {{}, QStringLiteral("ClientConfig"), AnswersWhole, false, kMaxDepth});

struct Question
{
    int id;
    const char* text;
};

const Question kQuestions[] = {
    {0, QT_TRANSLATE_NOOP("QObject", "Which book did you like best when you were a child?")},
    {1, QT_TRANSLATE_NOOP("QObject", "What was your dream career when you were young?")},
    {2, QT_TRANSLATE_NOOP("QObject", "What was your nickname?")},
    {3, QT_TRANSLATE_NOOP("QObject", "What color is your first car?")},
    {4, QT_TRANSLATE_NOOP("QObject", "Which singer or band do you like best?")},
    {5, QT_TRANSLATE_NOOP("QObject", "What is your favorite movie?")},
    {10, QT_TRANSLATE_NOOP("QObject", "What is your first boss name?")},
    {11, QT_TRANSLATE_NOOP("QObject", "When is your father's birthday?")},
    {12, QT_TRANSLATE_NOOP("QObject", "What is your first pet?")},
    {13, QT_TRANSLATE_NOOP("QObject", "What was your first mobile phone brand?")},
    {14, QT_TRANSLATE_NOOP("QObject", "What's first elementary school's name?")},
    {15, QT_TRANSLATE_NOOP("QObject", "What's your first dish?")},
    {20, QT_TRANSLATE_NOOP("QObject", "What's your favorite fruit?")},
    {21, QT_TRANSLATE_NOOP("QObject", "Where did you go on your first flight?")},
    {22, QT_TRANSLATE_NOOP("QObject", "Where is your hometown?")},
    {23, QT_TRANSLATE_NOOP("QObject", "What's your professional in college?")},
    {24, QT_TRANSLATE_NOOP("QObject", "When was your first day at work?")},
    {25, QT_TRANSLATE_NOOP("QObject", "Which team do you like best?")},
};

bool IsQuestionId(const QStringRef& text)
{
    const QByteArray digits = text.toLatin1();
    if (!Facetta::VudeveFun::IsDecimalIn(digits.constData(), 0, 99))
        return false;
    const int id = digits.toInt();
    for (const Question& question : kQuestions) {
        if (question.id == id)
            return true;
    }
    return false;
}

// A sealed answer as SaveToFile writes it: the Base64 text of a scrambled MD5 text (whatever key it carries:
// one of another installation reads as no answer, it is not damage).
bool IsSealedAnswer(const QStringRef& text)
{
    static const QRegularExpression form(QStringLiteral("^[A-Za-z0-9+/]{56,4096}$"));
    if (!form.match(text).hasMatch())
        return false;
    QByteArray digest;
    QByteArray tag;
    static const QRegularExpression md5(QStringLiteral("^[0-9a-f]{32}$"));
    return EncVudeveAPI::FastUnEnc(text.toLatin1(), digest, tag) == 0
           && md5.match(QString::fromLatin1(digest)).hasMatch();
}

// Every answer names a question of the catalogue once, and holds a sealed answer.
bool AnswersWhole(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    QXmlStreamReader reader(&file);
    QSet<QString> ids;
    // The root, then its answers (the file's form and depth are judged before this).
    if (reader.readNextStartElement()) {
        while (reader.readNextStartElement()) {
            if (reader.name() == QLatin1String("Node")) {
                const QXmlStreamAttributes a = reader.attributes();
                const QStringRef id = a.value(QLatin1String("id"));
                if (!IsQuestionId(id) || !IsSealedAnswer(a.value(QLatin1String("check"))))
                    return false;
                if (ids.contains(id.toString()))
                    return false;
                ids.insert(id.toString());
            }
            reader.skipCurrentElement();
        }
    }
    return !reader.hasError();
}

QByteArray DigestOf(const QString& answer)
{
    QByteArray bytes = answer.toUtf8();
    const int nul = bytes.indexOf('\0');
    if (nul >= 0)
        bytes.truncate(nul);
    return EncVudeveAPI::GetMd5(bytes);
}
} // namespace

SecurityQuestionsManager::SecurityQuestionsManager(QObject* parent)
    : QObject(parent)
{
}

QList<int> SecurityQuestionsManager::QuestionIds(int group)
{
    QList<int> ids;
    for (const Question& question : kQuestions) {
        if (question.id / 10 == group - 1)
            ids.append(question.id);
    }
    return ids;
}

QString SecurityQuestionsManager::QuestionText(int id)
{
    for (const Question& question : kQuestions) {
        if (question.id == id)
            return QCoreApplication::translate("QObject", question.text);
    }
    return QString();
}

QString SecurityQuestionsManager::FilePath()
{
    return Facetta::VudeveFun::GetHasBackupConfigFileName(GetConfigFilePath(QStringLiteral("ClientConfig.xml")));
}

void SecurityQuestionsManager::SetAnswers(const QMap<int, QString>& answers)
{
    m_pending = answers;
}

bool SecurityQuestionsManager::SaveToFile()
{
    QMap<int, QString> sealed;
    const QByteArray key = GetPCValue();
    for (auto it = m_pending.cbegin(); it != m_pending.cend(); ++it) {
        QByteArray check;
        EncVudeveAPI::FastEnc(DigestOf(it.value()), key, check);
        sealed.insert(it.key(), QString::fromUtf8(check));
    }
    return WriteEntries(sealed);
}

bool SecurityQuestionsManager::LoadFromFile()
{
    bool opened = false;
    const QMap<int, QString> entries = ReadEntries(&opened);
    for (auto it = entries.cbegin(); it != entries.cend(); ++it)
        m_stored.insert(it.key(), it.value());
    return opened;
}

void SecurityQuestionsManager::GetStoredAnswers(QMap<int, QString>& answers) const
{
    answers = m_stored;
}

bool SecurityQuestionsManager::IsAnswerRight(const QString& sealed, const QString& answer)
{
    QByteArray digest;
    QByteArray key;
    if (EncVudeveAPI::FastUnEnc(sealed.toUtf8(), digest, key) != 0)
        return false;
    return key == GetPCValue() && digest == DigestOf(answer);
}

bool SecurityQuestionsManager::ResealAnswers()
{
    return ResealAnswers(QString(), GetPCValue());
}

bool SecurityQuestionsManager::ResealAnswers(const QString& path, const QByteArray& key)
{
    bool opened = false;
    QMap<int, QString> entries = ReadEntries(&opened, path);
    if (!opened)
        return false;
    for (auto it = entries.begin(); it != entries.end(); ++it) {
        QByteArray digest;
        QByteArray oldKey;
        EncVudeveAPI::FastUnEnc(it.value().toUtf8(), digest, oldKey);
        if (digest.isEmpty())
            return false;
        QByteArray check;
        EncVudeveAPI::FastEnc(digest, key, check);
        it.value() = QString::fromUtf8(check);
    }
    return WriteEntries(entries, path);
}

bool SecurityQuestionsManager::SealedUnderKey(const QString& path, const QByteArray& key)
{
    bool opened = false;
    const QMap<int, QString> entries = ReadEntries(&opened, path);
    for (const QString& sealed : entries) {
        QByteArray digest;
        QByteArray tag;
        if (!sealed.isEmpty() && EncVudeveAPI::FastUnEnc(sealed.toUtf8(), digest, tag) == 0 && tag != key)
            return false;
    }
    return true;
}

QMap<int, QString> SecurityQuestionsManager::ReadEntries(bool* opened, const QString& path)
{
    QMap<int, QString> entries;
    QFile file(path.isEmpty() ? FilePath() : path);
    *opened = file.open(QIODevice::ReadOnly);
    if (!*opened)
        return entries;
    const QByteArray bytes = file.readAll();
    // A file that could not be put aside is still read only when it is plain: its entities are never expanded,
    // and half a file is not taken for all of the answers.
    if (!bytes.isEmpty() && !Facetta::VudeveFun::IsPlainXml(bytes, kMaxDepth)) {
        *opened = false;
        return entries;
    }
    QXmlStreamReader reader(bytes);
    while (reader.readNextStartElement()) {
        if (reader.name() != QLatin1String("ClientConfig")) {
            reader.skipCurrentElement();
            continue;
        }
        while (reader.readNextStartElement()) {
            if (reader.name() == QLatin1String("Node")) {
                const QXmlStreamAttributes a = reader.attributes();
                entries.insert(a.value(QLatin1String("id")).toInt(), a.value(QLatin1String("check")).toString());
            }
            reader.skipCurrentElement();
        }
    }
    return entries;
}

bool SecurityQuestionsManager::WriteEntries(const QMap<int, QString>& sealed, const QString& path)
{
    Os::WholeFile file(path.isEmpty() ? GetConfigFilePath(QStringLiteral("ClientConfig.xml")) : path);
    if (!file.Open(Os::WholeFile::Rights::OwnerOnly))
        return false;
    QXmlStreamWriter writer(&file);
    writer.setAutoFormatting(true);
    writer.setAutoFormattingIndent(4);
    writer.writeStartDocument(QStringLiteral("1.0"));
    writer.writeStartElement(QStringLiteral("ClientConfig"));
    for (auto it = sealed.cbegin(); it != sealed.cend(); ++it) {
        writer.writeEmptyElement(QStringLiteral("Node"));
        writer.writeAttribute(QStringLiteral("id"), QString::number(it.key()));
        writer.writeAttribute(QStringLiteral("check"), it.value());
    }
    writer.writeEndElement();
    writer.writeEndDocument();
    return !writer.hasError() && file.Commit();
}
