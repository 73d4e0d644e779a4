#include "sim/simkeptpersons.h"

#include <algorithm>
#include <unordered_set>
#include <sstream>

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <pugixml.hpp>

#include "facetta/vudevefun.h"
#include "sim/simtypes.h"
#include "wkl/dprintlog.h"
#include "wkl/dscramble.h"

namespace Sim {

namespace {
template <typename Numbers>
std::string ListOf(const Numbers& values)
{
    std::string text;
    for (const auto value : values) {
        if (!text.empty())
            text += ',';
        text += std::to_string(value);
    }
    return text;
}

std::vector<int> IntsOf(const char* text)
{
    std::vector<int> values;
    for (const QString& item : QString::fromUtf8(text).split(QLatin1Char(','), Qt::SkipEmptyParts))
        values.push_back(item.toInt());
    return values;
}

std::array<int32_t, 6> TimeOf(const char* text)
{
    std::array<int32_t, 6> time{};
    const std::vector<int> values = IntsOf(text);
    for (size_t i = 0; i < time.size() && i < values.size(); ++i)
        time[i] = values[i];
    return time;
}

std::string Base64Of(const std::vector<char>& bytes)
{
    return QByteArray(bytes.data(), int(bytes.size())).toBase64().toStdString();
}

std::vector<char> BytesOf(const char* text)
{
    const QByteArray bytes = QByteArray::fromBase64(QByteArray(text));
    return std::vector<char>(bytes.begin(), bytes.end());
}

// The list is written as text, element by element, straight into one string: a controller full of cards
// costs the text it writes, never a document of it besides.
class Out
{
public:
    explicit Out(std::string* text) : m_text(text) {}
    void Open(const char* name)
    {
        m_text->push_back('<');
        m_text->append(name);
    }
    // As the document writer escapes an attribute; a value ends at its first zero byte, as a document's does.
    void Attr(const char* name, const std::string& value)
    {
        m_text->push_back(' ');
        m_text->append(name);
        m_text->append("=\"");
        for (const char* c = value.c_str(); *c; ++c) {
            switch (*c) {
            case '&': m_text->append("&amp;"); break;
            case '<': m_text->append("&lt;"); break;
            case '"': m_text->append("&quot;"); break;
            default:
                if (static_cast<unsigned char>(*c) < 32) {
                    const unsigned ch = static_cast<unsigned char>(*c);
                    m_text->append("&#");
                    m_text->push_back(char('0' + ch / 10));
                    m_text->push_back(char('0' + ch % 10));
                    m_text->push_back(';');
                } else {
                    m_text->push_back(*c);
                }
            }
        }
        m_text->push_back('"');
    }
    void Attr(const char* name, long long value) { Attr(name, std::to_string(value)); }
    void Attr(const char* name, int value) { Attr(name, std::to_string(value)); }
    void Attr(const char* name, bool value) { Attr(name, std::string(value ? "true" : "false")); }
    void Attr(const char* name, const char* value) = delete;
    // Ends the opening tag of an element with children.
    void Children() { m_text->push_back('>'); }
    void Close(const char* name)
    {
        m_text->append("</");
        m_text->append(name);
        m_text->push_back('>');
    }
    void End() { m_text->append("/>"); }
    void Text(const std::string& base64) { m_text->append(base64); }

private:
    std::string* m_text;
};

// Card and door passwords are kept scrambled, as the controller keeps them in its flash; it must give them
// back, so the scramble is reversible. Files of earlier versions hold them in clear under "password".
const char kScrambled[] = "scrambledPassword";

void WritePassword(Out& out, const std::string& password)
{
    if (!password.empty())
        out.Attr(kScrambled,
                 wkl::ScrambleText(QString::fromLatin1(password.data(), int(password.size()))).toStdString());
}

// The password as kept; one written in clear, or one whose scrambled form does not decode, is counted.
std::string PasswordOf(const pugi::xml_node& node, KeptPersonsRead* what)
{
    const pugi::xml_attribute scrambled = node.attribute(kScrambled);
    if (!scrambled) {
        const pugi::xml_attribute clear = node.attribute("password");
        if (clear && *clear.as_string())
            ++what->clearPasswords;
        return clear.as_string();
    }
    // Latin-1 both ways: the bytes come back as they were written, whatever they are. A text that does not
    // come back to itself was never written by the scramble.
    const QString kept = QString::fromLatin1(scrambled.as_string());
    const QString plain = wkl::UnscrambleText(kept);
    const std::string bytes = plain.toLatin1().toStdString();
    if (wkl::ScrambleText(QString::fromLatin1(bytes.data(), int(bytes.size()))) != kept) {
        ++what->lostPasswords;
        return std::string();
    }
    return bytes;
}

// A record number as kept: a decimal from 1 to the last 32-bit number, else 0.
int RecordNoOf(const pugi::xml_node& node)
{
    const char* text = node.attribute("recordNo").as_string();
    return Facetta::VudeveFun::IsDecimalIn(text, 1, INT32_MAX) ? int(QByteArray(text).toLongLong()) : 0;
}

void WriteCard(Out& out, const SimCard& card)
{
    out.Open("Card");
    out.Attr("no", card.cardNo);
    out.Attr("personId", card.personId);
    out.Attr("person", card.personName);
    out.Attr("valid", card.valid);
    WritePassword(out, card.password);
    out.Attr("type", card.cardType);
    out.Attr("room", card.room);
    out.Attr("status", card.status);
    out.Attr("fingerprints", card.fingerprints);
    out.Attr("fingerprintSize", card.fingerprintSize);
    out.Attr("photo", card.photo);
    out.Attr("face", card.face);
    out.Attr("recordNo", card.recordNo);
    out.Attr("doors", ListOf(card.doors));
    out.Attr("sections", ListOf(card.timeSections));
    out.Attr("extended", card.extended);
    out.Attr("from", ListOf(card.validFrom));
    out.Attr("to", ListOf(card.validTo));
    out.Attr("useCount", card.useCount);
    out.Attr("firstEnter", card.firstEnter);
    out.Attr("handicapped", card.handicapped);
    out.Attr("identityCard", card.identityCard);
    out.Attr("antiPassDoors", ListOf(card.antiPassDoors));
    out.Attr("antiPassResetSecs", card.antiPassResetSecs);
    out.End();
}

SimCard ReadCard(const pugi::xml_node& node, KeptPersonsRead* what)
{
    SimCard card;
    card.cardNo = node.attribute("no").as_string();
    card.personId = node.attribute("personId").as_string();
    card.personName = node.attribute("person").as_string();
    card.valid = node.attribute("valid").as_bool(true);
    card.password = PasswordOf(node, what);
    card.cardType = node.attribute("type").as_int(0);
    card.room = node.attribute("room").as_string();
    card.status = node.attribute("status").as_int(0);
    card.fingerprints = node.attribute("fingerprints").as_int(0);
    card.fingerprintSize = node.attribute("fingerprintSize").as_int(256);
    card.photo = node.attribute("photo").as_bool(false);
    card.face = node.attribute("face").as_bool(false);
    card.recordNo = RecordNoOf(node);
    card.doors = IntsOf(node.attribute("doors").as_string());
    card.timeSections = IntsOf(node.attribute("sections").as_string());
    card.extended = node.attribute("extended").as_bool(false);
    card.validFrom = TimeOf(node.attribute("from").as_string());
    card.validTo = TimeOf(node.attribute("to").as_string());
    card.useCount = node.attribute("useCount").as_int(0);
    card.firstEnter = node.attribute("firstEnter").as_int(0);
    card.handicapped = node.attribute("handicapped").as_int(0);
    card.identityCard = node.attribute("identityCard").as_string();
    card.antiPassDoors = IntsOf(node.attribute("antiPassDoors").as_string());
    card.antiPassResetSecs = node.attribute("antiPassResetSecs").as_int(0);
    return card;
}
} // namespace

const char* KeptPersonsSection()
{
    return "Persons";
}

std::string KeptPersonsXml(const DeviceRecord& device)
{
    std::string text;
    // A whole card record takes some 350 bytes of text, a door password some 150: room enough that a
    // full controller's text is seldom moved while it grows.
    text.reserve(64 + device.cards.size() * 400 + device.doorPasswords.size() * 200);
    Out out(&text);
    out.Open("Kept");
    out.Attr("nextRecordNo", static_cast<long long>(device.authority.nextRecordNo));
    if (device.cards.empty() && device.doorPasswords.empty() && device.authority.faces.empty()) {
        out.End();
        return text;
    }
    out.Children();
    for (const SimCard& card : device.cards)
        WriteCard(out, card);
    for (const SimDoorPassword& password : device.doorPasswords) {
        out.Open("Password");
        out.Attr("userId", password.userId);
        WritePassword(out, password.password);
        out.Attr("recordNo", password.recordNo);
        out.Attr("doors", ListOf(password.doors));
        out.Attr("sections", ListOf(password.timeSections));
        out.Attr("extended", password.extended);
        out.Attr("from", ListOf(password.validFrom));
        out.Attr("to", ListOf(password.validTo));
        out.End();
    }
    for (const auto& face : device.authority.faces) {
        out.Open("Face");
        out.Attr("personId", face.first);
        out.Attr("name", face.second.name);
        if (face.second.features.empty() && face.second.photos.empty()) {
            out.End();
            continue;
        }
        out.Children();
        for (const std::vector<char>& feature : face.second.features) {
            out.Open("Feature");
            out.Children();
            out.Text(Base64Of(feature));
            out.Close("Feature");
        }
        for (const std::vector<char>& photo : face.second.photos) {
            out.Open("Photo");
            out.Children();
            out.Text(Base64Of(photo));
            out.Close("Photo");
        }
        out.Close("Face");
    }
    out.Close("Kept");
    return text;
}

namespace {
// How many children of that name, counting no further than past the bound.
size_t CountUpTo(const pugi::xml_node& node, const char* name, size_t bound)
{
    size_t count = 0;
    for (pugi::xml_node child = node.child(name); child && count <= bound; child = child.next_sibling(name))
        ++count;
    return count;
}
} // namespace

KeptPersonsRead ReadKeptPersons(const pugi::xml_node& section, DeviceRecord* device)
{
    KeptPersonsRead what;
    const pugi::xml_node persons = section.child("Kept");
    if (!persons)
        return what;
    // Counted before anything is made of them: what a list past the bounds would take is never taken.
    const size_t cardCount = CountUpTo(persons, "Card", kControllerMostCards);
    const size_t passwordCount = CountUpTo(persons, "Password", kControllerMostDoorPasswords);
    if (cardCount > kControllerMostCards || passwordCount > kControllerMostDoorPasswords
        || CountUpTo(persons, "Face", kControllerMostFaces) > kControllerMostFaces) {
        what.result = KeptPersonsRead::TooMany;
        return what;
    }
    for (const pugi::xml_node node : persons.children("Face")) {
        if (CountUpTo(node, "Feature", kKeptFaceMostFeatures) > kKeptFaceMostFeatures
            || CountUpTo(node, "Photo", kKeptFaceMostPhotos) > kKeptFaceMostPhotos) {
            what.result = KeptPersonsRead::TooMany;
            return what;
        }
    }
    std::vector<SimCard> cards;
    cards.reserve(cardCount);
    for (const pugi::xml_node node : persons.children("Card"))
        cards.push_back(ReadCard(node, &what));
    std::vector<SimDoorPassword> passwords;
    passwords.reserve(passwordCount);
    for (const pugi::xml_node node : persons.children("Password")) {
        SimDoorPassword password;
        password.userId = node.attribute("userId").as_string();
        password.password = PasswordOf(node, &what);
        password.recordNo = RecordNoOf(node);
        password.doors = IntsOf(node.attribute("doors").as_string());
        password.timeSections = IntsOf(node.attribute("sections").as_string());
        password.extended = node.attribute("extended").as_bool(false);
        password.validFrom = TimeOf(node.attribute("from").as_string());
        password.validTo = TimeOf(node.attribute("to").as_string());
        passwords.push_back(std::move(password));
    }
    std::map<std::string, SimFace> faces;
    for (const pugi::xml_node node : persons.children("Face")) {
        SimFace& face = faces[node.attribute("personId").as_string()];
        face.name = node.attribute("name").as_string();
        // A person named twice keeps the face written last, as a second write of the face would.
        face.features.clear();
        face.photos.clear();
        for (const pugi::xml_node item : node.children("Feature"))
            face.features.push_back(BytesOf(item.text().as_string()));
        for (const pugi::xml_node item : node.children("Photo"))
            face.photos.push_back(BytesOf(item.text().as_string()));
    }
    // The next number lies past every number the controller ever gave: past what it says it gives next and
    // past every record it holds, so that no number comes round again, also from a list whose next number
    // was lost or damaged.
    int64_t next = device->authority.nextRecordNo;
    const char* keptNext = persons.attribute("nextRecordNo").as_string();
    if (Facetta::VudeveFun::IsDecimalIn(keptNext, 1, kNoRecordNoLeft))
        next = std::max<int64_t>(next, QByteArray(keptNext).toLongLong());
    std::unordered_set<int> taken;
    taken.reserve(cards.size() + passwords.size());
    auto note = [&](int recordNo) {
        if (recordNo != 0 && taken.insert(recordNo).second) {
            next = std::max<int64_t>(next, int64_t(recordNo) + 1);
            return true;
        }
        return false;
    };
    std::vector<int*> renumbered;
    for (SimCard& card : cards) {
        if (!note(card.recordNo))
            renumbered.push_back(&card.recordNo);
    }
    for (SimDoorPassword& password : passwords) {
        if (!note(password.recordNo))
            renumbered.push_back(&password.recordNo);
    }
    taken = std::unordered_set<int>();
    device->authority.nextRecordNo = next;
    // A record whose number was damaged or held twice takes a new one; without a number left it is dropped.
    if (!renumbered.empty())
        WKL_ERROR("%zu kept record numbers of a simulated controller damaged or held twice: renumbered",
                  renumbered.size());
    for (int* recordNo : renumbered)
        *recordNo = TakeRecordNo(device->authority);
    cards.erase(std::remove_if(cards.begin(), cards.end(), [](const SimCard& card) { return card.recordNo == 0; }),
                cards.end());
    passwords.erase(std::remove_if(passwords.begin(), passwords.end(),
                                   [](const SimDoorPassword& password) { return password.recordNo == 0; }),
                    passwords.end());
    // Moved in, never copied: the list is as large as the controller is full.
    device->cards.Edit() = std::move(cards);
    device->doorPasswords = std::move(passwords);
    device->authority.faces = std::move(faces);
    what.result = KeptPersonsRead::Read;
    return what;
}

bool ReadKeptPersons(const std::string& xml, DeviceRecord* device)
{
    pugi::xml_document document;
    pugi::xml_node section = document.append_child("s");
    if (!section.append_buffer(xml.data(), xml.size(), pugi::parse_default, pugi::encoding_utf8))
        return false;
    return ReadKeptPersons(section, device).result == KeptPersonsRead::Read;
}

} // namespace Sim
